/*
 * Exports systems of effects to disk and compares the files byte for byte with ones assembled
 * here, without using the exporter. Expected gathers named fields in file order; a test starts
 * from the body of a default emitter, overrides the fields its settings should change, and File
 * adds the header and the record markers. Scene holds the effects, the system, the message lists
 * and a temporary folder to export into. The remaining tests check which list a message lands in,
 * what the export returns and what is left on disk after a failure.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/properties/properties.h"
#include "railixfx/emitter.h"
#include "railixfx/kuid.h"
#include "railixfx/railix_material.h"
#include "runtime/effects/export_errors.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/plugin_api.h"
#include "tests/railixfx/emitter_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/string_list.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_effect.h"

namespace fs = std::filesystem;

namespace
{

// ---------------------------------------------------------------------------
// The expected file, field by field, little-endian, from the layout of the
// game's effect file.

struct Field
{
    // The name is not part of the file. It finds the field to replace and tells a failed
    // comparison where it went wrong.
    std::string name;
    std::vector<uint8_t> bytes;
};

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    // Shifting puts the lowest byte first whatever the byte order of the machine: 105 becomes 69
    // 00 00 00 in hexadecimal.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutFloat(std::vector<uint8_t>& out, float f)
{
    // Copies the bit pattern without converting the value: 1.0f becomes 00 00 80 3F.
    uint32_t v;
    std::memcpy(&v, &f, sizeof v);
    PutU32(out, v);
}

// The adding methods return the object, so fields can be chained in the order in which the file
// holds them.
class Expected
{
public:
    // The array of five admits only four-character tags, and the terminating zero is not copied.
    Expected& Text(const std::string& name, const char (&text)[5])
    {
        return Put(name, std::vector<uint8_t>(text, text + 4));
    }
    Expected& U32(const std::string& name, uint32_t v)
    {
        std::vector<uint8_t> bytes;
        PutU32(bytes, v);
        return Put(name, bytes);
    }
    Expected& I32s(const std::string& name, std::initializer_list<int32_t> values)
    {
        // The cast to unsigned keeps the two's complement bits, so -1 is written as four FF bytes.
        std::vector<uint8_t> bytes;
        for (int32_t v : values)
            PutU32(bytes, static_cast<uint32_t>(v));
        return Put(name, bytes);
    }
    Expected& Floats(const std::string& name, std::initializer_list<float> values)
    {
        std::vector<uint8_t> bytes;
        for (float v : values)
            PutFloat(bytes, v);
        return Put(name, bytes);
    }
    // A float, Vector2 or Vector3 track: each key is its time followed by
    // the components as the file holds them.
    Expected& Track(const std::string& name, std::initializer_list<std::vector<float>> keys)
    {
        // The count is of keys, not of floats or bytes. Two float keys take 4 + 2 * 8 = 20 bytes,
        // two Vector3 keys 4 + 2 * 16 = 36.
        std::vector<uint8_t> bytes;
        PutU32(bytes, static_cast<uint32_t>(keys.size()));
        for (const std::vector<float>& key : keys)
            for (float v : key)
                PutFloat(bytes, v);
        return Put(name, bytes);
    }
    // The components stand in the order of their bytes in the file, so a Colour of 0x80102030 is
    // listed as 0x30, 0x20, 0x10, 0x80.
    struct ColourKey
    {
        float time;
        uint8_t blue, green, red, alpha;
    };
    Expected& ColourTrack(const std::string& name, std::initializer_list<ColourKey> keys)
    {
        std::vector<uint8_t> bytes;
        PutU32(bytes, static_cast<uint32_t>(keys.size()));
        for (const ColourKey& key : keys)
        {
            PutFloat(bytes, key.time);
            bytes.insert(bytes.end(), {key.blue, key.green, key.red, key.alpha});
        }
        return Put(name, bytes);
    }
    Expected& Append(const Expected& more)
    {
        // Adds the fields without looking for equal names, unlike Put, so the names must already
        // be distinct.
        fields.insert(fields.end(), more.fields.begin(), more.fields.end());
        return *this;
    }

    size_t Size() const
    {
        size_t size = 0;
        for (const Field& field : fields)
            size += field.bytes.size();
        return size;
    }

    std::vector<Field> fields;

private:
    // A field of that name already there is replaced in its place.
    Expected& Put(const std::string& name, std::vector<uint8_t> bytes)
    {
        // Replacing in place lets a test override one field of the default body without disturbing
        // the file order. A name that matches nothing adds a field at the end instead, which then
        // shows up as a difference in size.
        auto it = std::find_if(fields.begin(), fields.end(),
                               [&](const Field& f) { return f.name == name; });
        if (it != fields.end())
            it->bytes = std::move(bytes);
        else
            fields.push_back({name, std::move(bytes)});
        return *this;
    }
};

// The body of an emitter at its defaults.
Expected DefaultBody()
{
    // The fields add up to 368 bytes. Vectors are listed as the file has them, with y and z
    // exchanged, so the velocity cone's 1 in the second component is the emitter's z. The order of
    // the calls is the order of the file.
    Expected body;
    body.I32s("material KUID", {-1, 6329, 0})
        .Floats("Offset", {0, 0, 0})
        .Floats("Orientation", {0, 0, 0, 1})
        .Track("Emitter size", {{0, 0, 0, 0}, {1, 0, 0, 0}})
        .Track("Rate", {{0, 1}, {1, 1}})
        .Track("Velocity cone", {{0, 0, 1, 0}, {1, 0, 1, 0}})
        .Track("Z speed variance", {{0, 0}, {1, 0}})
        .U32("Particle Type", 1)
        .Floats("maximum particle life", {1})
        .Track("Particle life", {{0, 1}, {1, 1}})
        .Track("Particle life variance", {{0, 0}, {1, 0}})
        .Track("Particle min/max size", {{0, 0.2f, 1.0f}, {1, 0.2f, 1.0f}})
        .Track("Particle size variance", {{0, 0}, {1, 0}})
        .Track("Particle size control", {{0, 0}, {1, 1}})
        .ColourTrack("Particle colour", {{0, 0xFF, 0xFF, 0xFF, 0xFF}, {1, 0xFF, 0xFF, 0xFF, 0x00}})
        .Track("Particle rotation max", {{0, 0}, {1, 0}})
        .Track("Gravity", {{0, 1}, {1, 1}})
        .Floats("Vertical speed clamp", {-254, 254})
        .Track("Wind factor", {{0, 1}, {1, 1}})
        .Floats("Velocity Dampening", {0, 0, 0});
    return body;
}

Expected File(std::initializer_list<Expected> bodies)
{
    Expected file;
    // The header takes 12 bytes: the tag, the version and the number of records.
    file.Text("magic", "XFRL").U32("version", 105).U32("count", static_cast<uint32_t>(bodies.size()));
    int record = 0;
    for (const Expected& body : bodies)
    {
        // The record number in each name tells records apart in failure messages. The start and
        // end markers need it too: they go through Put, where a repeated name would overwrite the
        // marker of an earlier record.
        Expected named;
        for (const Field& field : body.fields)
            named.fields.push_back({"record " + std::to_string(record) + " " + field.name,
                                    field.bytes});
        file.Text("record " + std::to_string(record) + " start", "XFTS")
            .Append(named)
            .Text("record " + std::to_string(record) + " end", "XFDE");
        ++record;
    }
    return file;
}

std::vector<uint8_t> ReadFile(const fs::path& path)
{
    // A file that cannot be opened reads as empty, so a missing export shows up as a wrong size
    // and not as a crash.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void ExpectFile(const fs::path& path, const Expected& expected)
{
    const std::vector<uint8_t> actual = ReadFile(path);
    // This also catches extra bytes after the last field, which the loop below would not notice.
    // It does not stop the test, so the loop can still name the first field that differs.
    EXPECT_EQ(actual.size(), expected.Size());
    size_t at = 0;
    for (const Field& field : expected.fields)
    {
        // Checked before slicing, since the iterators below must not pass the end of a short file.
        if (at + field.bytes.size() > actual.size())
        {
            ADD_FAILURE() << "the file ends in " << field.name;
            return;
        }
        const std::vector<uint8_t> got(actual.begin() + static_cast<long>(at),
                                       actual.begin() + static_cast<long>(at + field.bytes.size()));
        EXPECT_EQ(got, field.bytes) << field.name << " at offset " << at;
        // Advances by the expected length. If the file holds a field of another length, the fields
        // after it are likely to fail as well, so the first failure is the one to look at.
        at += field.bytes.size();
    }
}

// The messages of one list.
std::vector<std::string> Messages(const CStringList& list)
{
    return TestSupport::Strings(list);
}

using Strings = std::vector<std::string>;

// ---------------------------------------------------------------------------

template <typename T>
KeyFrame<T> Keys(std::initializer_list<typename KeyFrame<T>::Key> keys)
{
    // Callers name T, as in Keys<float>, because it cannot be deduced from a nested Key type.
    KeyFrame<T> track;
    for (const typename KeyFrame<T>::Key& key : keys)
        track.AddKey(key.time, key.value);
    track.SetInterpolator(StandardInterpolator<T>());
    return track;
}

template <typename T>
void Set(PLib::PropertyOwner& owner, const char* name, const T& value)
{
    // The value is handed on by its address with no conversion here, so callers spell out the
    // type, as in uint32_t{2} or 7.0f. When the property is missing, the ASSERT leaves only this
    // helper and the calling test goes on.
    PLib::Property* property = owner.FindProperty(name);
    ASSERT_NE(property, nullptr) << name;
    PLib::PropertyError error;
    EXPECT_TRUE(property->SetValue(&value, &error)) << name << ": " << error.GetMessage().str();
}

void Rename(PLib::PropertyOwner& owner, const char* name)
{
    Set(owner, "Name", CString(name));
}

// An effect that calls itself an emitter of this plug-in but is not one.
class Impostor : public TestSupport::TestEffect
{
public:
    Impostor(const char* name, const char* pluginName, const char* fxType) : TestEffect(fxType)
    {
        SetPluginName(pluginName);
        SetFxType(fxType);
        Rename(*this, name);
    }
};

// An emitter whose body reports failure after writing it.
class FailingEmitter : public Emitter
{
public:
    FailingEmitter() : Emitter("Emitter") {}
    bool WriteExport(std::FILE* file, Flarion::ExportErrors& errors) override
    {
        // The real result is dropped, so the record is complete on disk although the exporter is
        // told that it failed.
        Emitter::WriteExport(file, errors);
        return false;
    }
};

// A system of effects the test owns, and the place it is exported to.
class Scene
{
public:
    ~Scene()
    {
        // The system keeps plain pointers to the effects, and the effects member is destroyed
        // before it, so the system is emptied first. The false leaves deletion to the unique_ptrs.
        while (!system.GetFlarions().IsEmpty())
            system.RemoveFlarion(0, false);
    }

    template <typename E = Emitter, typename... Args>
    E& Add(Args&&... args)
    {
        auto effect = std::make_unique<E>(std::forward<Args>(args)...);
        E& added = *effect;
        // The system gets a plain pointer while ownership goes to the effects vector. Moving the
        // unique_ptr does not move the effect, so the returned reference stays valid.
        EXPECT_TRUE(system.AddFlarion(effect.get()));
        effects.push_back(std::move(effect));
        return added;
    }
    Emitter& AddEmitter() { return Add<Emitter>("Emitter"); }

    bool Export(const std::string& extension = "rfx")
    {
        // Messages pile up in the errors member over several calls. A test that needs a clean
        // result from a second export passes a list of its own.
        return ExportFlarionSystem(target.c_str(), extension.c_str(), system, errors);
    }
    Strings FolderNames() const
    {
        // Lists everything in the folder, so a leftover temporary file is noticed. The names are
        // sorted because directory iteration has no fixed order.
        Strings names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TestSupport::TempFolder folder;
    // Built from folder, which therefore has to be declared above it.
    fs::path target = folder / "scene.rfx";
    Flarion::FlarionSystem system{"Flarion"};
    std::vector<std::unique_ptr<Flarion::FlarionFx>> effects;
    Flarion::ExportErrors errors;
};

// Emitters need the facade's 3D selection, which outlives the scene.
class ExportTest : public RailixTest::FacadeFixture, protected Scene
{
};

TEST_F(ExportTest, ADefaultEmitterIsOneRecordOfTheDefaults)
{
    // The old file has 1000 bytes and the new one 12 + 8 + 368 = 388, so writing over the old one
    // without cutting it off would leave a tail.
    std::ofstream(target, std::ios::binary) << std::string(1000, 'o');
    AddEmitter();

    EXPECT_TRUE(Export());
    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_EQ(fs::file_size(target), 12u + 8u + 368u) << "the old, longer file is replaced whole";
    EXPECT_EQ(DefaultBody().Size(), 368u);
    ExpectFile(target, File({DefaultBody()}));
    EXPECT_EQ(FolderNames(), Strings{"scene.rfx"});
}

TEST_F(ExportTest, ValuesAreScaledSwappedAndConvertedAsTheGameReadsThem)
{
    // The set function changes a fresh emitter, and expect edits a default body to match. Fields
    // that expect does not mention must keep their default bytes, so a setting that leaks into
    // another field fails the case.
    struct Case
    {
        const char* name;
        std::function<void(Emitter&)> set;
        std::function<void(Expected&, const Emitter&)> expect;
    };
    const Case cases[] = {
        {"export scale 2",
         [](Emitter& e) {
             Set(e, "Export scale", 2.0f);
             Set(e, "Offset", Vector3{1, 2, 3});
             // The file holds half extents. At scale 2 the halving and the scaling cancel, so (4,
             // 6, 8) is expected as (4, 8, 6), with only y and z exchanged.
             Set(e, "Emitter size", Keys<Vector3>({{0, {1, 2, 3}}, {1, {4, 6, 8}}}));
             Set(e, "Z speed variance", Keys<float>({{0, 0.5f}, {1, 0.25f}}));
             Set(e, "Particle size variance", Keys<float>({{0, 0.1f}, {1, 0.3f}}));
             Set(e, "Velocity Dampening", Vector3{10, 20, 30});
         },
         [](Expected& body, const Emitter&) {
             // The offset (1, 2, 3) is exchanged to (1, 3, 2) and doubled to (2, 6, 4). Sizes,
             // speeds, gravity and the wind factor double as well, even those left at their
             // defaults, while the dampening is neither scaled nor exchanged.
             body.Floats("Offset", {2, 6, 4})
                 .Track("Emitter size", {{0, 1, 3, 2}, {1, 4, 8, 6}})
                 .Track("Velocity cone", {{0, 0, 2, 0}, {1, 0, 2, 0}})
                 .Track("Z speed variance", {{0, 1}, {1, 0.5f}})
                 .Track("Particle min/max size", {{0, 0.4f, 2}, {1, 0.4f, 2}})
                 .Track("Particle size variance", {{0, 0.2f}, {1, 0.6f}})
                 .Track("Gravity", {{0, 2}, {1, 2}})
                 .Floats("Vertical speed clamp", {-508, 508})
                 .Track("Wind factor", {{0, 2}, {1, 2}})
                 .Floats("Velocity Dampening", {10, 20, 30});
         }},
        {"offset at scale 1, several keys",
         [](Emitter& e) {
             Set(e, "Offset", Vector3{1, 2, 3});
             Set(e, "Orientation", Quaternion{0.1f, 0.2f, 0.3f, 0.9f});
             Set(e, "Rate", Keys<float>({{0, 5}, {0.25f, 10}, {1, 0}}));
             // Three keys with values of different signs show that y and z are exchanged in each
             // key and that key times pass through unchanged.
             Set(e, "Velocity cone", Keys<Vector3>({{0, {1, 2, 3}}, {0.5f, {-1, -2, -3}}, {1, {0, 0, 7}}}));
             Set(e, "Particle min/max size", Keys<Vector2>({{0, {0.5f, 1.5f}}, {0.75f, {2, 3}}, {1, {1, 1}}}));
             Set(e, "Particle size control", Keys<float>({{0, 0}, {0.3f, 0.7f}, {1, 1}}));
             Set(e, "Particle colour", Keys<Colour>({{0, Colour(0x80102030u)},
                                                     {0.5f, Colour(0x00FF0000u)},
                                                     {1, Colour(0xFFFFFFFFu)}}));
             Set(e, "Particle Type", uint32_t{ParticleFaceHorizontal});
         },
         [](Expected& body, const Emitter& e) {
             // Stored normalised; the file takes the stored components as
             // they are, in the order x, y, z, w.
             const Quaternion& q = e.GetEmissionOrientation();
             // The expected quaternion is read from the emitter itself, so this ties it to the
             // input: normalising changes the length but keeps the ratio 0.2 / 0.1 = 2.
             EXPECT_NEAR(q.y / q.x, 2.0f, 1e-5f);
             body.Floats("Offset", {1, 3, 2})
                 .Floats("Orientation", {q.x, q.y, q.z, q.w})
                 .Track("Rate", {{0, 5}, {0.25f, 10}, {1, 0}})
                 .Track("Velocity cone", {{0, 1, 3, 2}, {0.5f, -1, -3, -2}, {1, 0, 7, 0}})
                 .Track("Particle min/max size", {{0, 0.5f, 1.5f}, {0.75f, 2, 3}, {1, 1, 1}})
                 .Track("Particle size control", {{0, 0}, {0.3f, 0.7f}, {1, 1}})
                 .ColourTrack("Particle colour", {{0, 0x30, 0x20, 0x10, 0x80},
                                                  {0.5f, 0x00, 0x00, 0xFF, 0x00},
                                                  {1, 0xFF, 0xFF, 0xFF, 0xFF}})
                 .U32("Particle Type", 16);
         }},
        {"rotation in radians per second",
         [](Emitter& e) {
             Set(e, "Particle rotation max", Keys<float>({{0, 180}, {0.5f, 90}, {1, -360}}));
         },
         [](Expected& body, const Emitter&) {
             // Degrees times the single-precision factor 0.017453294: 180
             // gives pi to float precision (one step above the float
             // nearest pi).
             body.Track("Particle rotation max",
                        {{0, 3.14159298f}, {0.5f, 1.57079649f}, {1, -6.28318596f}});
         }},
        {"longest particle life",
         [](Emitter& e) {
             // The largest life key is 3 and the largest variance key 0.5, so the file's maximum
             // is 3.5. The variance key of -1 adds nothing to the maximum but is still written as
             // it is.
             Set(e, "Particle life", Keys<float>({{0, 2}, {1, 3}}));
             Set(e, "Particle life variance", Keys<float>({{0, 0.5f}, {1, -1}}));
             Set(e, "Life time", 7.0f);
             Set(e, "Wind Preview", Vector3{1, 2, 3});
         },
         [](Expected& body, const Emitter&) {
             // The preview settings are not part of the file.
             body.Floats("maximum particle life", {3.5f})
                 .Track("Particle life", {{0, 2}, {1, 3}})
                 .Track("Particle life variance", {{0, 0.5f}, {1, -1}});
         }},
        {"a small scale halves the half extents too",
         [](Emitter& e) {
             // The extents (4, 8, 12) are halved to (2, 4, 6), scaled by 0.5 to (1, 2, 3) and
             // written as (1, 3, 2).
             Set(e, "Export scale", 0.5f);
             Set(e, "Emitter size", Keys<Vector3>({{0, {4, 8, 12}}, {1, {4, 8, 12}}}));
             Set(e, "Vertical speed clamp", Vector2{-10, 6});
         },
         [](Expected& body, const Emitter&) {
             body.Track("Emitter size", {{0, 1, 3, 2}, {1, 1, 3, 2}})
                 .Track("Velocity cone", {{0, 0, 0.5f, 0}, {1, 0, 0.5f, 0}})
                 .Track("Particle min/max size", {{0, 0.1f, 0.5f}, {1, 0.1f, 0.5f}})
                 .Track("Gravity", {{0, 0.5f}, {1, 0.5f}})
                 .Floats("Vertical speed clamp", {-5, 3})
                 .Track("Wind factor", {{0, 0.5f}, {1, 0.5f}});
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Emitter emitter("Emitter");
        c.set(emitter);
        Flarion::FlarionSystem one("One");
        one.AddFlarion(&emitter);
        // A new list for each case, because a message left from an earlier one would make the next
        // result false.
        Flarion::ExportErrors messages;
        EXPECT_TRUE(ExportFlarionSystem(target.c_str(), "rfx", one, messages));
        Expected body = DefaultBody();
        c.expect(body, emitter);
        ExpectFile(target, File({body}));
        // The emitter is a local, so it is taken out without being deleted, before the system and
        // then the emitter go out of scope.
        one.RemoveFlarion(&emitter, false);
    }
}

TEST_F(ExportTest, TheMaterialsKUIDIsWritten)
{
    Emitter& spark = AddEmitter();
    Emitter& custom = AddEmitter();
    // The first emitter picks a material by number, which changes the KUID from the default 6329
    // to 6339. The second switches to a custom material, and then its own KUID is written
    // unchanged.
    Set(*spark.GetRailixMaterial(), "Material", uint32_t{2});
    Set(*custom.GetRailixMaterial(), "Material type", true);
    Set(*custom.GetRailixMaterial(), "Custom material KUID", KUID{12, 345, 6});

    EXPECT_TRUE(Export());
    Expected sparkBody = DefaultBody();
    sparkBody.I32s("material KUID", {-1, 6339, 0});
    Expected customBody = DefaultBody();
    customBody.I32s("material KUID", {12, 345, 6});
    ExpectFile(target, File({sparkBody, customBody}));
}

TEST_F(ExportTest, EveryFailureHasItsListAndText)
{
    // Each of the three lists is compared whole, so a message in the wrong list, or an additional
    // one, fails the case.
    struct Case
    {
        const char* name;
        std::function<void(Scene&)> setUp;
        std::string extension;
        Strings warnings, errors, fatalErrors;
        bool fileWritten;
    };
    const std::string missingFolder = (folder / "missing" / "scene.rfx").string();
    const Case cases[] = {
        {"the extension of a texture",
         [](Scene& t) { t.AddEmitter(); },
         "tga", {}, {}, {"Unknown Railix Fx export extension 'tga'."}, false},
        {"an empty extension", [](Scene& t) { t.AddEmitter(); }, "", {}, {},
         {"Unknown Railix Fx export extension ''."}, false},
        {"no effects", [](Scene&) {}, "rfx", {}, {"No effects to export."}, {}, false},
        {"only effects of other plug-ins",
         [](Scene& t) { t.Add<TestSupport::TestEffect>("Smoke"); },
         "rfx", {}, {"No Railix effects to export."}, {}, false},
        {"a folder that is not there",
         [&](Scene& t) {
             // The target is redirected into a folder that is never created. The check at the end
             // of the loop then looks for the file at this path.
             t.AddEmitter();
             t.target = missingFolder;
         },
         "rfx", {}, {}, {"Unable to open file '" + missingFolder + "'."}, false},
        {"an emitter whose body fails",
         [](Scene& t) { Rename(t.Add<FailingEmitter>(), "Broken"); },
         "rfx", {}, {"Export of effect 'Broken' failed."}, {}, true},
        {"an effect of another plug-in beside an emitter",
         [](Scene& t) {
             t.AddEmitter();
             Rename(t.Add<TestSupport::TestEffect>("Smoke"), "Chimney");
         },
         "rfx", {"Effect 'Chimney' from plugin 'TestPlugin' is not a Railix effect. Skipping."}, {},
         {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A scene of its own gives each case an empty folder and empty lists, so neither files nor
        // messages carry over.
        Scene t;
        c.setUp(t);
        // The result is false in all the cases, even where a warning is the only message and the
        // file has been written.
        EXPECT_FALSE(t.Export(c.extension));
        EXPECT_EQ(Messages(t.errors.GetWarnings()), c.warnings);
        EXPECT_EQ(Messages(t.errors.GetErrors()), c.errors);
        EXPECT_EQ(Messages(t.errors.GetFatalErrors()), c.fatalErrors);
        EXPECT_EQ(fs::exists(t.target), c.fileWritten);
        if (c.fileWritten)
        {
            // Both cases that write a file end up with one full record: the failing body is not
            // taken back, and the skipped effect adds no bytes.
            EXPECT_EQ(ReadFile(t.target).size(), 12u + 8u + 368u) << "the record stays";
        }
    }
}

TEST_F(ExportTest, AnEffectOfAnotherPluginIsSkippedAndTheResultIsFalse)
{
    Emitter& first = AddEmitter();
    Add<TestSupport::TestEffect>("Smoke");
    Emitter& second = AddEmitter();
    // The offset marks the second emitter, so the comparison shows that the records keep the order
    // of the system and that the skipped effect between them leaves no gap. Its z of 5 lands in
    // the file's second component.
    Set(second, "Offset", Vector3{0, 0, 5});
    Rename(first, "First");

    EXPECT_FALSE(Export());
    EXPECT_EQ(Messages(errors.GetWarnings()),
              Strings{"Effect 'Smoke' from plugin 'TestPlugin' is not a Railix effect. Skipping."});
    EXPECT_TRUE(errors.GetErrors().IsEmpty());
    EXPECT_TRUE(errors.GetFatalErrors().IsEmpty());
    Expected moved = DefaultBody();
    moved.Floats("Offset", {0, 5, 0});
    ExpectFile(target, File({DefaultBody(), moved}));
}

TEST_F(ExportTest, OnlyRealEmittersAreWrittenWhateverTheirNamesSay)
{
    // Effects that carry the plug-in's name without being its emitters: a
    // type the plug-in does not make, and one named like the emitter.
    Add<Impostor>("Other type", "Railix Fx", "Smoke");
    // This one matches a real emitter in both plug-in name and type, so comparing names is not
    // enough to tell them apart.
    Add<Impostor>("Pretender", "Railix Fx", "Emitter");
    EXPECT_FALSE(Export());
    EXPECT_EQ(Messages(errors.GetErrors()), Strings{"No Railix effects to export."});
    EXPECT_FALSE(fs::exists(target));

    // The first export left an error in the scene's list, which alone would make this result
    // false. With a new list, the false comes from the two warnings, although the real emitter is
    // written.
    Flarion::ExportErrors again;
    AddEmitter();
    EXPECT_FALSE(ExportFlarionSystem(target.c_str(), "rfx", system, again));
    EXPECT_EQ(Messages(again.GetWarnings()),
              (Strings{"Effect 'Other type' from plugin 'Railix Fx' is not a Railix effect. Skipping.",
                       "Effect 'Pretender' from plugin 'Railix Fx' is not a Railix effect. Skipping."}));
    ExpectFile(target, File({DefaultBody()}));
}

TEST_F(ExportTest, TheExtensionMatchesInAnyCase)
{
    AddEmitter();
    for (const char* extension : {"RFX", "Rfx", "rFx"})
    {
        Flarion::ExportErrors messages;
        EXPECT_TRUE(ExportFlarionSystem(target.c_str(), extension, system, messages)) << extension;
        EXPECT_TRUE(messages.IsEmpty()) << extension;
    }
    ExpectFile(target, File({DefaultBody()}));
}

TEST_F(ExportTest, MessagesFromBeforeTheCallMakeTheResultFalse)
{
    AddEmitter();
    // The export still runs and writes the whole file. The result reflects what the lists hold at
    // the end, not just what this call added, so callers who reuse a list get false.
    errors.AddWarning("earlier");
    EXPECT_FALSE(Export());
    EXPECT_EQ(Messages(errors.GetWarnings()), Strings{"earlier"});
    ExpectFile(target, File({DefaultBody()}));
}

TEST_F(ExportTest, NoFileNameCannotBeOpened)
{
    AddEmitter();
    // A default string and one made from a null pointer must behave alike: both are reported as an
    // empty name.
    for (const CString& name : {CString(), CString(static_cast<const char*>(nullptr))})
    {
        Flarion::ExportErrors messages;
        EXPECT_FALSE(ExportFlarionSystem(name, "rfx", system, messages));
        EXPECT_EQ(Messages(messages.GetFatalErrors()), Strings{"Unable to open file ''."});
    }
    EXPECT_TRUE(FolderNames().empty());
}

TEST_F(ExportTest, AFullDiskKeepsTheOldFile)
{
    std::ofstream(target, std::ios::binary) << "old export";
    AddEmitter();
    AddEmitter();
    {
        // Two records need 12 + 2 * 376 = 764 bytes, well over the limit, so writing fails
        // partway. The block keeps the limit to the export, and the checks after it run without
        // one.
        TestSupport::FileSizeLimit full(100);
        EXPECT_FALSE(Export());
    }
    EXPECT_EQ(Messages(errors.GetFatalErrors()),
              Strings{"Unable to write file '" + target.string() + "'."});
    EXPECT_TRUE(errors.GetWarnings().IsEmpty());
    EXPECT_TRUE(errors.GetErrors().IsEmpty());
    const std::vector<uint8_t> kept = ReadFile(target);
    // The old content survives only if the export does not write into the target until the new
    // data is complete.
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "old export");
    EXPECT_EQ(FolderNames(), Strings{"scene.rfx"}) << "the unfinished file is removed";

    // Without an old file nothing is left behind either.
    fs::remove(target);
    // The scene's list still holds the failure from above, so a new one is needed to count a
    // single fatal error.
    Flarion::ExportErrors messages;
    {
        TestSupport::FileSizeLimit full(100);
        EXPECT_FALSE(ExportFlarionSystem(target.c_str(), "rfx", system, messages));
    }
    EXPECT_EQ(messages.GetFatalErrors().GetCount(), 1);
    EXPECT_TRUE(FolderNames().empty());
}

TEST_F(ExportTest, ExportingLeavesTheEmitterAsItWas)
{
    Emitter& emitter = AddEmitter();
    // With a scale other than 1, an export that scaled the emitter's own values would show up
    // here: the offset's y would go from 2 to 6, and the second file would differ from the first.
    Set(emitter, "Export scale", 3.0f);
    Set(emitter, "Offset", Vector3{1, 2, 3});
    EXPECT_TRUE(Export());
    const std::vector<uint8_t> first = ReadFile(target);
    EXPECT_TRUE(Export());
    EXPECT_EQ(ReadFile(target), first);
    EXPECT_EQ(emitter.GetOffset().y, 2.0f);
    EXPECT_EQ(emitter.GetExportScale(), 3.0f);
}

} // namespace
