// The plug-in's export entry point: a whole effect system into the game's
// effect file (.rfx).
//
// The file is a header (the magic "XFRL", the format version and the number
// of records), then one record per emitter: the tag "XFTS", the emitter's
// body (Emitter::WriteExport), the tag "XFDE". Little-endian throughout.

#include <cstdint>
#include <cstdio>

#include "foundation/properties/byte_stream.h"
#include "platform/file_replacement.h"
#include "railixfx/emitter.h"
#include "runtime/plugin_api.h"

namespace
{

constexpr char kMagic[4] = {'X', 'F', 'R', 'L'};
constexpr uint32_t kFormatVersion = 105;
constexpr char kStartTag[4] = {'X', 'F', 'T', 'S'};
constexpr char kEndTag[4] = {'X', 'F', 'D', 'E'};
constexpr const char* kExtension = "rfx";

// The emitter behind an effect, when the effect is one: this plug-in's name,
// the emitter's type and really an Emitter. An effect of another type that
// carries the plug-in's name (a document may name it) is not written
// through the wrong object.
Emitter* AsEmitter(Flarion::FlarionFx* fx)
{
    if (!fx || fx->GetPluginName() != Emitter::kPluginName || fx->GetFxType() != Emitter::kFxType)
        return nullptr;
    return dynamic_cast<Emitter*>(fx);
}

bool WriteBytes(std::FILE* file, const void* bytes, size_t count)
{
    return std::fwrite(bytes, 1, count, file) == count;
}

bool WriteHeader(std::FILE* file, uint32_t count)
{
    PLib::ByteWriter out;
    out.WriteBytes(kMagic, sizeof kMagic);
    out.WriteU32(kFormatVersion);
    out.WriteU32(count);
    return WriteBytes(file, out.GetData(), out.GetPosition());
}

// True when the export left no message at all, including those the lists
// held before.
bool Succeeded(const Flarion::ExportErrors& errors)
{
    return errors.IsEmpty();
}

} // namespace

bool ExportFlarionSystem(const CString& fileName, const CString& extension,
                         const Flarion::FlarionSystem& system, Flarion::ExportErrors& errors)
{
    if (extension.CompareNoCase(kExtension) != 0)
    {
        errors.AddFatalError(
            CString::Formatted("Unknown Railix Fx export extension '%s'.", extension.c_str()));
        return Succeeded(errors);
    }
    const Flarion::FlarionSystem::FlarionList& effects = system.GetFlarions();
    if (effects.IsEmpty())
    {
        errors.AddError("No effects to export.");
        return Succeeded(errors);
    }
    uint32_t count = 0;
    for (Flarion::FlarionFx* fx : effects)
        if (AsEmitter(fx))
            ++count;
    if (count == 0)
    {
        errors.AddError("No Railix effects to export.");
        return Succeeded(errors);
    }

    // Written beside the target, which it replaces only when all of it is
    // on disk: a failed export leaves any old file as it was.
    Platform::FileReplacement output;
    if (!output.Open(fileName.c_str()))
    {
        errors.AddFatalError(CString::Formatted("Unable to open file '%s'.", fileName.c_str()));
        return Succeeded(errors);
    }
    std::FILE* file = output.GetFile();
    bool written = WriteHeader(file, count);
    for (Flarion::FlarionFx* fx : effects)
    {
        Emitter* emitter = AsEmitter(fx);
        if (!emitter)
        {
            errors.AddWarning(CString::Formatted(
                "Effect '%s' from plugin '%s' is not a Railix effect. Skipping.",
                fx->GetName().c_str(), fx->GetPluginName().c_str()));
            continue;
        }
        written = WriteBytes(file, kStartTag, sizeof kStartTag) && written;
        const bool body = emitter->WriteExport(file, errors);
        written = WriteBytes(file, kEndTag, sizeof kEndTag) && written;
        // The record stays in the file, so the count still holds.
        if (!body)
            errors.AddError(
                CString::Formatted("Export of effect '%s' failed.", emitter->GetName().c_str()));
    }
    // Commit finds any write that failed on the way, the bodies' included.
    if (!written || !output.Commit())
    {
        output.Discard();
        errors.AddFatalError(CString::Formatted("Unable to write file '%s'.", fileName.c_str()));
    }
    return Succeeded(errors);
}
