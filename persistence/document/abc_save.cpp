/*
 * Turns an effect system and an optional camera into nested text blocks. Saving to a file name
 * wraps saving to a stream: the stream version writes into a replacement file, which is committed
 * only on success. Below that, each step writes its own block and calls the next one down, from
 * document to effect, property group and single property, and the first failure ends the whole
 * chain. The steps share the writer factory, the document path and the detail text, from which
 * Fail builds the final error.
 */
#include "persistence/document/abc_save.h"

#include "foundation/properties/property.h"
#include "foundation/properties/property_group.h"
#include "foundation/properties/property_owner.h"
#include "persistence/blocktext/output_stream.h"
#include "persistence/blocktext/writer.h"
#include "persistence/document/abc_property_writer_factory.h"
#include "persistence/document/camera_data.h"
#include "persistence/document/document_services.h"
#include "persistence/document/replacing_file.h"
#include "persistence/properties/abc_property_writer.h"
#include "platform/format.h"
#include "render/material.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_system.h"

namespace Flarion
{

ABCSave::ABCSave(ABCPropertyWriterFactory* writerFactory) : writerFactory_(writerFactory)
{
}

ABCSave::~ABCSave() = default;

bool ABCSave::Save(const CString& fileName, const FlarionSystem* system, const CameraData* camera)
{
    // Cleared here as well as in the stream overload, since a failed Open returns before that
    // overload is reached.
    error_.Empty();
    detail_.Empty();
    ReplacingFile file;
    if (!file.Open(fileName))
    {
        detail_ = file.GetError();
        Fail(fileName);
        return false;
    }
    // The overload has already set the error text when it fails, so only the replacement file is
    // left to discard.
    if (!Save(file, fileName, system, camera))
    {
        file.Discard();
        return false;
    }
    if (!file.Commit())
    {
        detail_ = file.GetError();
        Fail(fileName);
        return false;
    }
    return true;
}

bool ABCSave::Save(ABlockCreator::OutputStream& stream, const CString& documentPath,
                   const FlarionSystem* system, const CameraData* camera)
{
    error_.Empty();
    detail_.Empty();
    // The factory found here is kept for later saves. The lookup can still leave it null, hence
    // the second check below.
    if (!writerFactory_)
        if (DocumentServices* services = DocumentServices::Published())
            writerFactory_ = services->GetPropertyWriters();
    ABlockCreator::Writer writer("  ");
    if (!writerFactory_)
    {
        detail_ = "Internal code error. Cannot access Flarions API.";
        // The writer is not attached yet, so the stream has to be closed directly.
        stream.Close();
        Fail(documentPath);
        return false;
    }
    if (!writer.Attach(&stream))
    {
        Fail(documentPath);
        return false;
    }

    // Set before the first property is written, because property writers receive this object and
    // read the path from it.
    documentPath_ = documentPath;
    bool ok = WriteDocument(writer, system, camera);
    // The rest of the text goes out, and the stream is closed, either way.
    ok = writer.Close() && ok;
    documentPath_.Empty();
    if (!ok)
        Fail(documentPath);
    return ok;
}

bool ABCSave::WriteDocument(ABlockCreator::Writer& writer, const FlarionSystem* system,
                            const CameraData* camera)
{
    if (!writer.WriteBlock("FlarionDoc") ||
        !writer.WriteString("version", Platform::Format("%.1f", 1.0)))
        return false;
    if (camera && !SaveCameraData(writer, *camera))
        return false;

    // The effect count goes ahead of the effects: three effects give NumFx 3 followed by three
    // Flarion blocks. A null system still gets its block, with NumFx 0.
    if (!writer.WriteBlock("FlarionSystem") ||
        !writer.WriteInt("NumFx", system ? system->GetFlarions().GetCount() : 0))
        return false;
    if (system)
    {
        if (!SaveProperties(writer, *system))
            return false;
        for (const FlarionFx* fx : system->GetFlarions())
            if (!SaveFlarion(writer, *fx))
                return false;
    }
    // Closes FlarionSystem first, then FlarionDoc.
    return writer.EndBlock() && writer.EndBlock();
}

bool ABCSave::SaveCameraData(ABlockCreator::Writer& writer, const CameraData& camera)
{
    // The arrays fix the stored order of the components; the orientation has w last.
    const float pos[3] = {camera.pos.x, camera.pos.y, camera.pos.z};
    const float orient[4] = {camera.orient.x, camera.orient.y, camera.orient.z, camera.orient.w};
    return writer.WriteBlock("Camera") && writer.WriteFloats("pos", pos, 3) &&
           writer.WriteFloats("orient", orient, 4) && writer.WriteFloat("zoom", camera.zoom) &&
           writer.EndBlock();
}

bool ABCSave::SaveFlarion(ABlockCreator::Writer& writer, const FlarionFx& fx)
{
    const PLib::PropertyOwner& owner = fx;
    const Material* material = fx.GetMaterial();
    // The block's key is followed by two strings, the plug-in name and then the effect type,
    // before the block opens.
    if (!writer.WriteString("Flarion", fx.GetPluginName().str()) ||
        !writer.AppendString(fx.GetFxType().str()) || !writer.BeginBlock() ||
        !SaveProperties(writer, owner))
        return false;
    if (material && !SaveMaterial(writer, *material))
        return false;
    // The material may also be among the children; skipping it keeps it from being written a
    // second time as a Properties block. With no material, no child is skipped.
    for (const PLib::PropertyOwner* child : owner.GetChildren())
        if (child != material && !SavePropertyOwner(writer, *child, "Properties"))
            return false;
    return writer.EndBlock();
}

bool ABCSave::SaveMaterial(ABlockCreator::Writer& writer, const Material& material)
{
    return SavePropertyOwner(writer, material, "Material");
}

// Only the owner's own groups are written; its children are not visited.
bool ABCSave::SavePropertyOwner(ABlockCreator::Writer& writer, const PLib::PropertyOwner& owner,
                                const char* tag)
{
    return writer.WriteString(tag, owner.GetName().str()) && writer.BeginBlock() &&
           SaveProperties(writer, owner) && writer.EndBlock();
}

bool ABCSave::SaveProperties(ABlockCreator::Writer& writer, const PLib::PropertyOwner& owner)
{
    for (const PLib::PropertyGroup* group : owner.GetGroups())
        if (!SavePropertyGroup(writer, *group))
            return false;
    return true;
}

bool ABCSave::SavePropertyGroup(ABlockCreator::Writer& writer, const PLib::PropertyGroup& group)
{
    // The count covers hidden properties as well, so it matches the number of Property blocks that
    // follow.
    if (!writer.WriteString("PropertyGroup", group.GetName().str()) || !writer.BeginBlock() ||
        !writer.WriteInt("count", group.GetPropertyCount()))
        return false;
    // Hidden properties too: they are part of the effect all the same.
    for (const PLib::Property* property : group.GetProperties())
        if (!SaveProperty(writer, *property))
            return false;
    return writer.EndBlock();
}

bool ABCSave::SaveProperty(ABlockCreator::Writer& writer, const PLib::Property& property)
{
    ABCPropertyWriter* valueWriter =
        writerFactory_ ? writerFactory_->Find(static_cast<int>(property.GetTypeId())) : nullptr;
    // The order of the conditions is the order of the output. Without a value writer the middle
    // step counts as done and the block is closed empty.
    if (writer.WriteString("Property", property.GetName().str()) && writer.BeginBlock() &&
        (!valueWriter || valueWriter->Write(writer, &property, *this)) && writer.EndBlock())
        return true;
    // An earlier detail is kept, so the first cause is the one reported. A key or block that
    // cannot be written also ends here and names the property.
    if (detail_.IsEmpty())
    {
        // Either may be null, in which case the message shows an empty name.
        const PLib::PropertyGroup* group = property.GetGroup();
        const PLib::PropertyOwner* owner = property.GetOwner();
        detail_.Format("Property '%s', group '%s' in '%s' cannot be written.",
                       property.GetName().c_str(), group ? group->GetName().c_str() : "",
                       owner ? owner->GetName().c_str() : "");
    }
    return false;
}

// Uses detail_ as it stands, so callers set that first. For a.flarion without a detail the text is
// "Unable to save file: 'a.flarion'."; otherwise the detail follows after a space.
void ABCSave::Fail(const CString& fileName)
{
    error_.Format("Unable to save file: '%s'.", fileName.c_str());
    if (!detail_.IsEmpty())
        error_ += " " + detail_;
}

} // namespace Flarion
