#include "persistence/document/abc_load.h"

#include <filesystem>
#include <system_error>

#include "foundation/properties/property.h"
#include "foundation/properties/property_group.h"
#include "foundation/properties/property_owner.h"
#include "persistence/blocktext/file_input_stream.h"
#include "persistence/blocktext/reader.h"
#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/camera_data.h"
#include "persistence/document/document_services.h"
#include "persistence/document/load_message_view.h"
#include "persistence/properties/abc_property_loader.h"
#include "persistence/properties/value_reading.h"
#include "render/material.h"
#include "runtime/effects/flarion_factory.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_system.h"

namespace Flarion
{

namespace
{

// Only a regular file of a bounded size is read: a device, a pipe or a
// runaway file must not hang the editor or fill its memory.
bool OpenDocument(ABlockCreator::FileInputStream& stream, const CString& path)
{
    std::error_code error;
    const std::filesystem::path file(path.str());
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > ABCLoad::kMaxDocumentSize)
        return false;
    return stream.Open(path.c_str());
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
    documentPath_ = fileName;
    ClearMessages();
    truncated_ = false;

    if (!loaderFactory_)
        if (DocumentServices* services = DocumentServices::Published())
            loaderFactory_ = services->GetPropertyLoaders();

    if (!loaderFactory_)
    {
        RecordError(FatalError, "Internal code error. Cannot access Flarions API.");
    }
    else
    {
        ABlockCreator::FileInputStream stream;
        if (!OpenDocument(stream, fileName))
        {
            RecordError(FatalError,
                        CString::Formatted("Unable to open file: '%s'.", fileName.c_str()));
        }
        else
        {
            ABlockCreator::Reader reader(&stream);
            // Without the caller's record the camera is read and dropped.
            CameraData dropped;
            ReadDocument(reader, system, factory, camera ? *camera : dropped);
            reader.Detach();
        }
    }

    ShowMessages();
    documentPath_.Empty();
    return !fatal_;
}

bool ABCLoad::ReadDocument(ABlockCreator::Reader& reader, FlarionSystem* system,
                           FlarionFactory* factory, CameraData& camera)
{
    if (!reader.OpenBlock("FlarionDoc") || !reader.ReadString("version", scratch_, sizeof scratch_))
    {
        RecordError(FatalError, CString::Formatted("'%s' is not a valid flarion document.",
                                                   documentPath_.c_str()));
        return false;
    }
    CheckVersion(scratch_);

    if (reader.OpenBlock("Camera"))
    {
        LoadCameraData(reader, camera);
        if (!LeaveBlock(reader))
            return true;
    }
    if (system && reader.OpenBlock("FlarionSystem", true))
    {
        LoadFlarionSystem(reader, *system, factory);
        if (!LeaveBlock(reader))
            return true;
    }
    // To its end, so that a document cut short after its scene is noticed.
    LeaveBlock(reader);
    return true;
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
