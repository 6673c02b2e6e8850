#include "persistence/document/abc_load.h"

#include <cstdio>
#include <string>
#include <utility>

#include "foundation/properties/property.h"
#include "foundation/properties/property_group.h"
#include "foundation/properties/property_owner.h"
#include "persistence/blocktext/memory_input_stream.h"
#include "persistence/blocktext/reader.h"
#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/camera_data.h"
#include "persistence/document/document_services.h"
#include "persistence/document/load_message_view.h"
#include "persistence/properties/abc_property_loader.h"
#include "persistence/properties/value_reading.h"
#include "platform/safe_open.h"
#include "render/material.h"
#include "runtime/effects/flarion_factory.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_system.h"

namespace Flarion
{

namespace
{

// The whole file, read at once: the reader seeks back and forth within
// blocks, which costs nothing in memory. Only a regular file of a bounded
// size is read, so that a device, a pipe or a runaway file can neither hang
// the editor nor fill its memory; one that changes size while it is read
// is refused as well.
bool ReadDocumentText(const CString& path, std::string& text)
{
    uint64_t size = 0;
    Platform::UniqueFile file =
        Platform::OpenRegularFile(path.c_str(), ABCLoad::kMaxDocumentSize, &size);
    if (!file)
        return false;
    text.resize(static_cast<size_t>(size));
    return std::fread(text.data(), 1, text.size(), file.get()) == text.size() &&
           std::fgetc(file.get()) == EOF;
}

bool IsKey(const char* key, std::string_view word)
{
    return word == key;
}

// A name read from an entry; empty when the entry has none.
const char* ReadName(ABlockCreator::Reader& reader, char* buffer, int size)
{
    if (!reader.StringValue(buffer, size))
        buffer[0] = '\0';
    return buffer;
}

} // namespace

ABCLoad::ABCLoad(ABCPropertyLoaderFactory* loaderFactory) : loaderFactory_(loaderFactory)
{
    scratch_[0] = '\0';
}

ABCLoad::~ABCLoad() = default;

void ABCLoad::RecordError(ErrorLevel level, const CString& text)
{
    messages_.PushBack(Message{level, text});
    if (level == FatalError)
        fatal_ = true;
}

void ABCLoad::ClearMessages()
{
    messages_.Clear();
    fatal_ = false;
}

bool ABCLoad::Load(const CString& fileName, FlarionSystem* system, FlarionFactory* factory,
                   CameraData* camera)
{
    if (Begin(fileName))
    {
        std::string text;
        if (!ReadDocumentText(fileName, text))
        {
            RecordError(FatalError,
                        CString::Formatted("Unable to open file: '%s'.", fileName.c_str()));
        }
        else
        {
            ABlockCreator::MemoryInputStream stream;
            stream.Open(std::move(text));
            ReadStream(stream, system, factory, camera);
        }
    }
    return End();
}

bool ABCLoad::Load(ABlockCreator::InputStream& stream, const CString& documentPath,
                   FlarionSystem* system, FlarionFactory* factory, CameraData* camera)
{
    if (Begin(documentPath))
        ReadStream(stream, system, factory, camera);
    else
        stream.Close();
    return End();
}

bool ABCLoad::Begin(const CString& documentPath)
{
    documentPath_ = documentPath;
    ClearMessages();
    truncated_ = false;
    if (!loaderFactory_)
        if (DocumentServices* services = DocumentServices::Published())
            loaderFactory_ = services->GetPropertyLoaders();
    if (loaderFactory_)
        return true;
    RecordError(FatalError, "Internal code error. Cannot access Flarions API.");
    return false;
}

bool ABCLoad::End()
{
    ShowMessages();
    documentPath_.Empty();
    return !fatal_;
}

void ABCLoad::ReadStream(ABlockCreator::InputStream& stream, FlarionSystem* system,
                         FlarionFactory* factory, CameraData* camera)
{
    ABlockCreator::Reader reader(&stream);
    // Without the caller's record the camera is read and dropped.
    CameraData dropped;
    ReadDocument(reader, system, factory, camera ? *camera : dropped);
    reader.Detach();
}

void ABCLoad::ReadDocument(ABlockCreator::Reader& reader, FlarionSystem* system,
                           FlarionFactory* factory, CameraData& camera)
{
    if (!reader.OpenBlock("FlarionDoc") || !reader.ReadString("version", scratch_, sizeof scratch_))
    {
        RecordError(FatalError, CString::Formatted("'%s' is not a valid flarion document.",
                                                   documentPath_.c_str()));
        return;
    }
    CheckVersion(scratch_);

    if (reader.OpenBlock("Camera"))
    {
        LoadCameraData(reader, camera);
        if (!LeaveBlock(reader))
            return;
    }
    if (system && reader.OpenBlock("FlarionSystem", true))
    {
        LoadFlarionSystem(reader, *system, factory);
        if (!LeaveBlock(reader))
            return;
    }
    // To its end, so that a document cut short after its scene is noticed.
    LeaveBlock(reader);
}

bool ABCLoad::LeaveBlock(ABlockCreator::Reader& reader)
{
    if (!IsReadable())
        return false;
    if (reader.LeaveBlock())
        return true;
    // The file ended inside the block: the reader is back at the block's
    // start, and reading on would take its content for what follows it.
    truncated_ = true;
    RecordError(Error, CString::Formatted("'%s' is truncated or damaged.", documentPath_.c_str()));
    return false;
}

void ABCLoad::LoadCameraData(ABlockCreator::Reader& reader, CameraData& camera)
{
    // Each value only when the file holds all of it, and finite: a camera
    // at no place would show nothing ever after.
    Vector3 pos;
    if (ReadValue(reader, "pos", pos) == ValueRead::Read)
        camera.pos = pos;
    Quaternion orient;
    if (ReadValue(reader, "orient", orient) == ValueRead::Read)
        camera.orient = orient;
    float zoom = 0.0f;
    if (ReadValue(reader, "zoom", zoom) == ValueRead::Read)
        camera.zoom = zoom;
}

void ABCLoad::LoadFlarionSystem(ABlockCreator::Reader& reader, FlarionSystem& system,
                                FlarionFactory* factory)
{
    while (IsReadable() && reader.ReadKey(scratch_, sizeof scratch_))
    {
        if (IsKey(scratch_, "NumFx"))
        {
            // The effects are counted as they are read.
            int count = 0;
            reader.IntValue(count);
        }
        else if (IsKey(scratch_, "PropertyGroup"))
        {
            ReadName(reader, scratch_, sizeof scratch_);
            if (reader.EnterBlock())
            {
                LoadPropertyGroup(reader, scratch_, system);
                LeaveBlock(reader);
            }
        }
        else if (IsKey(scratch_, "Flarion"))
        {
            CString pluginName;
            CString fxType;
            reader.StringValue(pluginName);
            reader.StringValue(fxType);
            // An entry without its block is not left: that would leave the
            // system instead.
            const bool entered = reader.EnterBlock();
            FlarionFx* fx = entered ? LoadFlarion(reader, factory, pluginName, fxType) : nullptr;
            if (fx)
                system.AddFlarion(fx);
            else
                RecordError(Error, CString::Formatted("Unknown Flarion Fx type: '%s' plugin, '%s'.",
                                                      fxType.c_str(), pluginName.c_str()));
            if (entered)
                LeaveBlock(reader);
        }
    }
    // "Auto reset" was read with the system's groups, before its effects
    // existed; they take it now.
    system.SetAutoReset(system.GetAutoReset());
}

FlarionFx* ABCLoad::LoadFlarion(ABlockCreator::Reader& reader, FlarionFactory* factory,
                                const CString& pluginName, const CString& fxType)
{
    FlarionFx* fx = factory ? factory->CreateFx(pluginName, fxType) : nullptr;
    if (!fx)
        return nullptr;
    DocumentServices* services = DocumentServices::Published();
    fx->Init(services ? services->GetEffectDevice() : nullptr);

    PLib::PropertyOwner& owner = *fx;
    while (IsReadable() && reader.ReadKey(scratch_, sizeof scratch_))
    {
        if (IsKey(scratch_, "PropertyGroup"))
        {
            ReadName(reader, scratch_, sizeof scratch_);
            if (reader.EnterBlock())
            {
                LoadPropertyGroup(reader, scratch_, owner);
                LeaveBlock(reader);
            }
        }
        else if (IsKey(scratch_, "Material") || IsKey(scratch_, "RenderStates"))
        {
            if (fx->GetMaterial() && reader.EnterBlock())
            {
                LoadProperties(reader, *fx->GetMaterial());
                LeaveBlock(reader);
            }
        }
        else if (IsKey(scratch_, "Properties"))
        {
            PLib::PropertyOwner* child =
                owner.FindChild(ReadName(reader, scratch_, sizeof scratch_));
            if (child && reader.EnterBlock())
            {
                LoadProperties(reader, *child);
                LeaveBlock(reader);
            }
        }
    }
    return fx;
}

void ABCLoad::LoadProperties(ABlockCreator::Reader& reader, PLib::PropertyOwner& owner)
{
    while (IsReadable() && reader.ReadString("PropertyGroup", scratch_, sizeof scratch_))
    {
        if (reader.EnterBlock())
        {
            LoadPropertyGroup(reader, scratch_, owner);
            LeaveBlock(reader);
        }
    }
}

void ABCLoad::LoadPropertyGroup(ABlockCreator::Reader& reader, std::string_view name,
                                PLib::PropertyOwner& owner)
{
    PLib::PropertyGroup* group = owner.FindGroup(name);
    if (!group)
    {
        RecordError(Warning, CString::Formatted("Unknown property group '%.*s' in '%s'.",
                                                static_cast<int>(name.size()), name.data(),
                                                owner.GetName().c_str()));
        return;
    }
    // The name is read into the scratch buffer from here on; the group
    // knows its own.
    while (IsReadable() && reader.ReadString("Property", scratch_, sizeof scratch_))
    {
        if (reader.EnterBlock())
        {
            LoadProperty(reader, scratch_, *group);
            LeaveBlock(reader);
        }
    }
}

void ABCLoad::LoadProperty(ABlockCreator::Reader& reader, std::string_view name,
                           PLib::PropertyGroup& group)
{
    const char* ownerName = group.GetOwner() ? group.GetOwner()->GetName().c_str() : "";
    PLib::Property* property = group.FindProperty(name);
    if (!property)
    {
        RecordError(Warning, CString::Formatted("Unknown property '%.*s', group '%s' in '%s'.",
                                                static_cast<int>(name.size()), name.data(),
                                                group.GetName().c_str(), ownerName));
        return;
    }
    ABCPropertyLoader* loader = loaderFactory_->Find(static_cast<int>(property->GetTypeId()));
    if (!loader)
    {
        RecordError(Warning,
                    CString::Formatted("No loader for property '%.*s', group '%s' in '%s'.",
                                       static_cast<int>(name.size()), name.data(),
                                       group.GetName().c_str(), ownerName));
        return;
    }
    // A value the property refuses keeps the one it had; that is no news.
    loader->Load(reader, *property, *this);
}

bool ABCLoad::CheckVersion(const char*)
{
    return true;
}

void ABCLoad::ShowMessages()
{
    if (messages_.IsEmpty())
        return;
    LoadMessageView* view = view_;
    if (!view)
        if (DocumentServices* services = DocumentServices::Published())
            view = services->GetLoadMessageView();
    if (view)
        view->ShowLoadMessages(messages_);
}

} // namespace Flarion
