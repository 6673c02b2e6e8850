// Runs every built-in property loader over the input as the content of a
// `Property` block, each on the property of its type in an owner that has
// one of every type. Loading must neither crash nor hang nor leave a value
// that is not finite or a track out of time order, and the reader must stay
// usable after it.
//
// Whatever was loaded is then written, loaded into a second owner and
// written again: the two texts must be the same (the first write rounds
// floats to the six decimals of the format; from then on values are
// stable). Relative file names are left out of that comparison, since they
// are looked up on disk.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "keyframes/property_key_frame_base.h"
#include "persistence/blocktext/memory_input_stream.h"
#include "persistence/blocktext/reader.h"
#include "persistence/blocktext/string_output_stream.h"
#include "persistence/blocktext/writer.h"
#include "persistence/document/abc_load.h"
#include "persistence/document/abc_property_loader_factory.h"
#include "persistence/document/abc_property_writer_factory.h"
#include "persistence/document/abc_save.h"
#include "persistence/properties/abc_property_loader.h"
#include "tests/support/all_types_owner.h"

namespace
{

using PropertyIoTest::AllTypesOwner;

// A folder that does not exist: relative paths of the input find no file
// beside it.
const char* const kDocument = "/nonexistent-flarions-fuzz/doc.flarion";

using FuzzSupport::Check;

const Flarion::ABCPropertyLoaderFactory& Loaders()
{
    static const Flarion::ABCPropertyLoaderFactory loaders;
    return loaders;
}

const Flarion::ABCPropertyWriterFactory& Writers()
{
    static const Flarion::ABCPropertyWriterFactory writers;
    return writers;
}

PLib::Property* PropertyOfType(const AllTypesOwner& owner, int typeId)
{
    for (const PLib::PropertyGroup* group : owner.GetGroups())
        for (PLib::Property* property : group->GetProperties())
            if (property->GetTypeId() == typeId && property != owner.GetNameProperty())
                return property;
    return nullptr;
}

bool Load(Flarion::ABCPropertyLoader& loader, PLib::Property& property, std::string_view text)
{
    ABlockCreator::MemoryInputStream in(text);
    ABlockCreator::Reader reader(&in);
    Flarion::ABCLoad load;
    load.SetDocumentPath(kDocument);
    const bool loaded = loader.Load(reader, property, load);
    // The document loader leaves the block after the loader and reads on.
    reader.LeaveBlock();
    CString key;
    while (reader.ReadKey(key))
    {
    }
    return loaded;
}

bool Write(const PLib::Property& property, std::string& text)
{
    ABlockCreator::StringOutputStream out;
    ABlockCreator::Writer writer("  ", &out);
    Flarion::ABCSave save;
    save.SetDocumentPath(kDocument);
    const bool written = Writers().Write(writer, &property, save);
    Check(writer.GetDepth() == 0);
    writer.Close();
    text = out.GetText();
    return written;
}

bool Finite(float v)
{
    return std::isfinite(v);
}
bool Finite(const Colour&)
{
    return true;
}
bool Finite(const Vector2& v)
{
    return Finite(v.x) && Finite(v.y);
}
bool Finite(const Vector3& v)
{
    return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
bool Finite(const Vector4& v)
{
    return Finite(v.x) && Finite(v.y) && Finite(v.z) && Finite(v.w);
}
bool Finite(const Quaternion& q)
{
    return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w);
}

// Finite times and values, in time order.
template <typename T>
void CheckTrack(const KeyFrame<T>& track)
{
    float previous = -INFINITY;
    for (const auto& key : track.GetKeys())
    {
        Check(Finite(key.time) && Finite(key.value) && key.time >= previous);
        previous = key.time;
    }
}

void CheckFinite(const AllTypesOwner& owner)
{
    Check(Finite(owner.size) && Finite(owner.limited));
    Check(owner.limited >= 0.0f && owner.limited <= 10.0f);
    Check(Finite(owner.offset) && Finite(owner.position) && Finite(owner.unit) &&
          Finite(owner.turn));
    CheckTrack(owner.rate);
    CheckTrack(owner.colours);
    CheckTrack(owner.spin);
    CheckTrack(owner.drift2);
    CheckTrack(owner.drift3);
    CheckTrack(owner.ramp);
    CheckTrack(owner.frames);
    for (const PLib::PropertyGroup* group : owner.GetGroups())
        for (const PLib::Property* property : group->GetProperties())
            if (property->GetTypeId() >= PLib::PropertyTypeIds::Vector2KeyFrame &&
                property->GetTypeId() <= PLib::PropertyTypeIds::UV2KeyFrame)
            {
                const auto& graph = *static_cast<const PLib::PropertyKeyFrameBase*>(property);
                Check(Finite(graph.GetXScale()) && Finite(graph.GetYScaleMin()) &&
                      Finite(graph.GetYScaleMax()));
            }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    AllTypesOwner owner("Fuzz");
    AllTypesOwner copy("Copy");
    for (Flarion::ABCPropertyLoader* loader : Loaders().GetLoaders())
    {
        PLib::Property* property = PropertyOfType(owner, loader->GetTypeId());
        Check(property != nullptr);
        Load(*loader, *property, text);
        // A loader never touches a property of another type (the owner's
        // name is a string).
        if (loader->GetTypeId() != PLib::PropertyTypeIds::CString)
            Check(!Load(*loader, *owner.GetNameProperty(), text) && owner.GetName() == "Fuzz");
    }
    CheckFinite(owner);

    for (Flarion::ABCPropertyLoader* loader : Loaders().GetLoaders())
    {
        const PLib::Property* loaded = PropertyOfType(owner, loader->GetTypeId());
        std::string first;
        if (!Write(*loaded, first))
            continue;
        PLib::Property* target = PropertyOfType(copy, loader->GetTypeId());
        Check(Load(*loader, *target, first));
        if (loader->GetTypeId() == PLib::PropertyTypeIds::RelativeFileName)
            continue;
        std::string second;
        Check(Write(*target, second));
        Check(first == second);
    }
    CheckFinite(copy);
    return 0;
}
