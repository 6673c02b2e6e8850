/*
 * Converts effects and key-framed tracks to block text and back, using the property writers and
 * loaders of the published document services. Writing goes to a stream in memory, whose text is
 * taken only after the writer has closed without error. Reading goes through a temporary holder:
 * effects are loaded into a scratch system and then detached, and a track is loaded into a scratch
 * property and then handed to the target through SetValue. Text that cannot be read therefore
 * leaves the target as it was.
 */
#include "editor/clipboard_fragments.h"

#include <memory>

#include "foundation/properties/property_type_id.h"
#include "keyframes/keyframe_properties.h"
#include "persistence/blocktext/memory_input_stream.h"
#include "persistence/blocktext/reader.h"
#include "persistence/blocktext/string_output_stream.h"
#include "persistence/blocktext/writer.h"
#include "persistence/document/abc_load.h"
#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/abc_property_writer_factory.h"
#include "persistence/document/abc_save.h"
#include "persistence/document/document_services.h"
#include "persistence/properties/abc_property_loader.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_system.h"

namespace ClipboardFragments
{

namespace
{

constexpr const char* kTrackKey = "KeyFrameTrack";

// Looked up anew on each call; null when no services are published, which callers have to check
// for.
Flarion::ABCPropertyWriterFactory* Writers()
{
    Flarion::DocumentServices* services = Flarion::DocumentServices::Published();
    return services ? services->GetPropertyWriters() : nullptr;
}

Flarion::ABCPropertyLoaderFactory* Loaders()
{
    Flarion::DocumentServices* services = Flarion::DocumentServices::Published();
    return services ? services->GetPropertyLoaders() : nullptr;
}

// The document loader's steps over a fragment: the effects' blocks stand
// where a system's content would.
class FragmentLoad : public Flarion::ABCLoad
{
public:
    // The using declaration below makes LoadFlarionSystem public in this class, so that
    // ReadEffects can call it directly.
    explicit FragmentLoad(Flarion::ABCPropertyLoaderFactory* loaders) : ABCLoad(loaders) {}
    using ABCLoad::LoadFlarionSystem;
};

// A track of the type `P` of its own, for a pasted value to be read into
// before it goes through the target's change pipeline.
class ScratchTrack
{
public:
    virtual ~ScratchTrack() = default;
    virtual PLib::Property& GetProperty() = 0;
    // The target's interpolation goes with the keys: a track's value is
    // its keys and how they are blended.
    virtual void TakeInterpolation(const PLib::Property& target) = 0;
};

template <typename T, typename P>
class ScratchTrackOf : public ScratchTrack
{
public:
    // Passes on the trailing constructor arguments, in which the property types differ: some take
    // only the unsigned value, others a bool before it.
    template <typename... Args>
    explicit ScratchTrackOf(Args... args) : property_("Track", &track_, args...)
    {
    }
    PLib::Property& GetProperty() override { return property_; }
    void TakeInterpolation(const PLib::Property& target) override
    {
        // The cast is unchecked: the target must hold a KeyFrame<T>. PasteTrack sees to that by
        // choosing the scratch from the target's own type id.
        track_.SetInterpolator(static_cast<const KeyFrame<T>*>(target.GetData())->GetInterpolator());
    }

private:
    // Declared before property_, which is given its address, so that the track is constructed
    // first and destroyed last.
    KeyFrame<T> track_;
    P property_;
};

std::unique_ptr<ScratchTrack> MakeScratchTrack(PLib::PropertyTypeId typeId)
{
    namespace Ids = PLib::PropertyTypeIds;
    switch (typeId)
    {
    case Ids::FloatKeyFrame:
        return std::make_unique<ScratchTrackOf<float, PLib::PropertyFloatKeyFrame>>(0u);
    case Ids::ColourKeyFrame:
        return std::make_unique<ScratchTrackOf<Colour, PLib::PropertyColourKeyFrame>>(0u);
    case Ids::Vector2KeyFrame:
        return std::make_unique<ScratchTrackOf<Vector2, PLib::PropertyVector2KeyFrame>>(false, 0u);
    case Ids::Vector3KeyFrame:
        return std::make_unique<ScratchTrackOf<Vector3, PLib::PropertyVector3KeyFrame>>(false, 0u);
    case Ids::Vector4KeyFrame:
        return std::make_unique<ScratchTrackOf<Vector4, PLib::PropertyVector4KeyFrame>>(false, 0u);
    case Ids::QuaternionKeyFrame:
        return std::make_unique<ScratchTrackOf<Quaternion, PLib::PropertyQuaternionKeyFrame>>(false,
                                                                                            0u);
    case Ids::UV2KeyFrame:
        // Has the same value type as the Vector4 case but a property type of its own, so the value
        // type alone cannot pick the scratch.
        return std::make_unique<ScratchTrackOf<Vector4, PLib::PropertyUV2KeyFrame>>(0u);
    default:
        // PasteTrack reports an id without a scratch type as NoTrack.
        return nullptr;
    }
}

} // namespace

bool WriteEffects(const std::vector<const Flarion::FlarionFx*>& effects,
                  const CString& documentPath, std::string& text)
{
    text.clear();
    Flarion::ABCPropertyWriterFactory* writers = Writers();
    if (!writers || effects.empty())
        return false;
    ABlockCreator::StringOutputStream stream;
    ABlockCreator::Writer writer("  ", &stream);
    Flarion::ABCSave save(writers);
    save.SetDocumentPath(documentPath);
    // One null or unwritable effect fails the whole call. The text was emptied at the start and is
    // set only at the end, so the caller does not get part of a list.
    for (const Flarion::FlarionFx* fx : effects)
        if (!fx || !save.SaveFlarion(writer, *fx))
            return false;
    if (!writer.Close())
        return false;
    text = stream.GetText() + "\n";
    return true;
}

std::vector<Flarion::FlarionFx*> ReadEffects(std::string_view text, const CString& documentPath,
                                             Flarion::FlarionFactory* factory, CString& problem)
{
    problem.Empty();
    std::vector<Flarion::FlarionFx*> effects;
    Flarion::ABCPropertyLoaderFactory* loaders = Loaders();
    if (!loaders || !factory)
        return effects;
    ABlockCreator::MemoryInputStream stream(text);
    ABlockCreator::Reader reader(&stream);
    // A whole document gives the effects of its system.
    if (reader.OpenBlock("FlarionDoc"))
    {
        // A document block without a system gives no effects and leaves the problem text empty.
        if (!reader.OpenBlock("FlarionSystem", true))
            return effects;
    }
    else
        reader.Rewind();

    FragmentLoad load(loaders);
    load.SetDocumentPath(documentPath);
    // Only gathers the loaded effects; it is destroyed on return, so they have to be taken out of
    // it first.
    Flarion::FlarionSystem scratch("Flarion");
    load.LoadFlarionSystem(reader, scratch, factory);
    Flarion::FlarionSystem::FlarionList& loaded = scratch.GetFlarions();
    // Removal changes the list, so the loop takes the first entry each time instead of holding an
    // iterator; this also keeps the list's order.
    while (!loaded.IsEmpty())
    {
        Flarion::FlarionFx* fx = *loaded.Begin();
        scratch.RemoveFlarion(fx, false);
        effects.push_back(fx);
    }
    // Only the first message is passed on, and only when nothing was loaded; if some effects were
    // read, they are returned and problem stays empty.
    if (effects.empty() && !load.GetMessages().IsEmpty())
        problem = load.GetMessages().Begin()->text;
    return effects;
}

bool IsTrack(const PLib::Property& property)
{
    // The key-framed types' ids.
    const PLib::PropertyTypeId id = property.GetTypeId();
    // Relies on the ids from Vector2KeyFrame to UV2KeyFrame being an unbroken run of key-framed
    // types. A new track type with an id outside it could not be copied or pasted.
    return id >= PLib::PropertyTypeIds::Vector2KeyFrame && id <= PLib::PropertyTypeIds::UV2KeyFrame &&
           property.GetData() != nullptr;
}

bool WriteTrack(const PLib::Property& property, std::string& text)
{
    text.clear();
    Flarion::ABCPropertyWriterFactory* writers = Writers();
    if (!writers || !IsTrack(property))
        return false;
    ABlockCreator::StringOutputStream stream;
    ABlockCreator::Writer writer("  ", &stream);
    Flarion::ABCSave save(writers);
    // Stops at the first step that fails. The type name goes first because PasteTrack compares it
    // before reading further.
    const bool written = writer.WriteString(kTrackKey, property.GetTypeName()) &&
                         writer.AppendString(property.GetName()) && writer.BeginBlock() &&
                         writers->Write(writer, &property, save) && writer.EndBlock();
    // Close stands on the left so that it runs even after a failed write.
    if (!writer.Close() || !written)
        return false;
    text = stream.GetText() + "\n";
    return true;
}

TrackPaste PasteTrack(std::string_view text, PLib::Property& target)
{
    Flarion::ABCPropertyLoaderFactory* loaders = Loaders();
    ABlockCreator::MemoryInputStream stream(text);
    ABlockCreator::Reader reader(&stream);
    CString typeName;
    if (!loaders || !reader.Find(kTrackKey) || !reader.StringValue(typeName))
        return TrackPaste::NoTrack;
    // Compared before any keys are loaded. A float track pasted into a Vector3 track gives
    // OtherType, while a target that is itself no track gives NoTrack.
    if (typeName != target.GetTypeName())
        return IsTrack(target) ? TrackPaste::OtherType : TrackPaste::NoTrack;
    std::unique_ptr<ScratchTrack> scratch = MakeScratchTrack(target.GetTypeId());
    Flarion::ABCPropertyLoader* loader = loaders->Find(target.GetTypeId());
    if (!scratch || !loader || !target.GetData())
        return TrackPaste::NoTrack;
    CString name;
    // Read only to get past the name to the block; the result is ignored, so a track can be pasted
    // into a property of another name.
    reader.StringValue(name);
    Flarion::ABCLoad load(loaders);
    // A block that fails halfway spoils only the scratch, as the target has not been touched yet.
    if (!reader.EnterBlock() || !loader->Load(reader, scratch->GetProperty(), load))
        return TrackPaste::NoTrack;
    // The type ids agree, so the scratch's data is a track of the target's
    // value type.
    scratch->TakeInterpolation(target);
    // The scratch is destroyed on return, so the data pointer passed here is valid only during
    // this call.
    return target.SetValue(scratch->GetProperty().GetData(), nullptr) ? TrackPaste::Pasted
                                                                      : TrackPaste::Refused;
}

} // namespace ClipboardFragments
