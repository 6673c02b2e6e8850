/*
 * Checks saving a scene document: the exact text, the round trip through the loader, and what is
 * left on disk when a save fails. The fixture sets known property values, and the output is
 * compared with one handwritten text. Saves go either to a stream, which shows the output
 * directly, or to a path, where the old file, links and stray files matter too. Saving to a path
 * needs published services, so the fixture publishes them first and one test withdraws them.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/properties/property.h"
#include "persistence/blocktext/output_stream.h"
#include "persistence/blocktext/string_output_stream.h"
#include "persistence/document/abc_load.h"
#include "persistence/document/abc_save.h"
#include "persistence/document/camera_data.h"
#include "runtime/effects/flarion_factory.h"
#include "runtime/effects/flarion_system.h"
#include "tests/persistence/document/document_services_double.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"

namespace fs = std::filesystem;
using Flarion::ABCSave;
using Flarion::CameraData;

namespace
{

// These numbers are exact in binary, so six decimals lose nothing and the values read back can be
// compared with ==. The text below repeats them: -10 appears as -10.000000, zoom 10 as 10.000000.
const CameraData kCamera{Vector3{0, -10, 2}, Quaternion{0, 0, 0, 1}, 10.0f};

// Written by hand from the layout: the camera, then the system's only group.
const std::string kSystemDocument = "FlarionDoc\n"
                                    "{\n"
                                    "  version \"1.0\"\n"
                                    "  Camera\n"
                                    "  {\n"
                                    "    pos 0.000000 -10.000000 2.000000\n"
                                    "    orient 0.000000 0.000000 0.000000 1.000000\n"
                                    "    zoom 10.000000\n"
                                    "  }\n"
                                    "  FlarionSystem\n"
                                    "  {\n"
                                    "    NumFx 0\n"
                                    "    PropertyGroup \"(misc)\"\n"
                                    "    {\n"
                                    "      count 4\n"
                                    "      Property \"Name\"\n"
                                    "      {\n"
                                    "        string \"Flarion\"\n"
                                    "      }\n"
                                    "      Property \"Auto reset\"\n"
                                    "      {\n"
                                    "        bool \"true\"\n"
                                    "      }\n"
                                    "      Property \"Move speed\"\n"
                                    "      {\n"
                                    "        float 2.500000\n"
                                    "      }\n"
                                    "      Property \"Move scale\"\n"
                                    "      {\n"
                                    "        float 1.000000\n"
                                    "      }\n"
                                    "    }\n"
                                    "  }\n"
                                    "}\n";

void SetFloat(Flarion::FlarionSystem& system, const char* name, float value)
{
    system.FindProperty(name)->SetValue(&value, nullptr);
}

// Accepts a fixed number of bytes, then refuses, like a full disk.
class FixedSizeStream : public ABlockCreator::OutputStream
{
public:
    explicit FixedSizeStream(size_t capacity) : capacity_(capacity) {}
    bool IsOpen() const override { return open_; }
    bool Write(std::string_view text) override
    {
        // A write is taken whole or not at all: with capacity 40 and 38 bytes held, 4 more would
        // make 42 and are refused. A shorter write may still succeed afterwards, so a refusal need
        // not be the last result the writer sees.
        if (text_.size() + text.size() > capacity_)
            return false;
        text_ += text;
        return true;
    }
    void Close() override { open_ = false; }

private:
    size_t capacity_;
    std::string text_;
    bool open_ = true;
};

class DocumentSave : public ::testing::Test
{
protected:
    // kSystemDocument expects the two values set here, so change both together. "Move scale" is
    // not set, so its 1.000000 is what a new system holds.
    DocumentSave()
    {
        const bool autoReset = true;
        system.FindProperty("Auto reset")->SetValue(&autoReset, nullptr);
        SetFloat(system, "Move speed", 2.5f);
    }

    // An old document that a failed save must leave alone.
    fs::path OldDocument(const fs::path& folderPath)
    {
        const fs::path path = folderPath / "scene.flarion";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a save looks at it.
        std::ofstream(path, std::ios::binary) << "the old document\n";
        return path;
    }

    void ExpectFailureNaming(const ABCSave& save, const fs::path& path)
    {
        // rfind from position 0 can match only at the start, so this tests the prefix and leaves
        // open the reason that follows it.
        EXPECT_EQ(save.GetError().str().rfind("Unable to save file: '" + path.string() + "'.", 0),
                  0u)
            << save.GetError().str();
    }

    // Nothing but the named files in the folder: no temporary file stays.
    static size_t FileCount(const fs::path& folderPath)
    {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folderPath))
            ++count;
        return count;
    }

    // Declaration order matters: the system is destroyed first, then the services, then the
    // folder. The services are optional so that a test can withdraw them early.
    TestSupport::TempFolder folder;
    std::optional<DocumentTest::PublishedServices> services{std::in_place};
    Flarion::FlarionSystem system{"Flarion"};
};

TEST_F(DocumentSave, WritesTheLayoutAndReadsBack)
{
    ABlockCreator::StringOutputStream out;
    ABCSave save;
    EXPECT_TRUE(save.Save(out, "/scenes/a.flarion", &system, &kCamera));
    EXPECT_EQ(out.GetText(), kSystemDocument);
    EXPECT_FALSE(out.IsOpen()) << "the stream is closed";
    EXPECT_TRUE(save.GetDocumentPath().IsEmpty());

    // Without a camera there is no camera block.
    ABlockCreator::StringOutputStream bare;
    EXPECT_TRUE(save.Save(bare, "/scenes/a.flarion", &system, nullptr));
    // Both searches match from the two leading spaces, so cutting between them takes out exactly
    // the camera block, indentation included.
    const size_t cameraStart = kSystemDocument.find("  Camera");
    const size_t cameraEnd = kSystemDocument.find("  FlarionSystem");
    EXPECT_EQ(bare.GetText(),
              kSystemDocument.substr(0, cameraStart) + kSystemDocument.substr(cameraEnd));

    const fs::path path = folder / "scene.flarion";
    ASSERT_TRUE(save.Save(path.c_str(), &system, &kCamera)) << save.GetError().str();
    EXPECT_EQ(TestSupport::ReadWholeFile(path), kSystemDocument);
    EXPECT_TRUE(save.GetError().IsEmpty());

    // Loading goes into a separate system, so that the values checked below are not simply those
    // the fixture set.
    Flarion::FlarionSystem loaded("Flarion");
    Flarion::FlarionFactory factory;
    CameraData camera;
    Flarion::ABCLoad load;
    ASSERT_TRUE(load.Load(path.c_str(), &loaded, &factory, &camera));
    EXPECT_TRUE(load.GetMessages().IsEmpty());
    EXPECT_TRUE(loaded.GetAutoReset());
    EXPECT_EQ(loaded.GetMoveSpeed(), 2.5f);
    EXPECT_EQ(camera.pos, kCamera.pos);
    EXPECT_EQ(camera.zoom, 10.0f);
}

TEST_F(DocumentSave, ReplacesTheOldFileAndKeepsItsPermissions)
{
    const fs::path path = OldDocument(folder.Path());
    // 0640 is read and write for the owner and read for the group. A new file would normally get
    // its mode from the umask, so the save has to carry this one over.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // Saved through a link, the file it points at is replaced.
    const fs::path link = folder / "link.flarion";
    fs::create_symlink(path, link);

    ABCSave save;
    ASSERT_TRUE(save.Save(link.c_str(), &system, &kCamera)) << save.GetError().str();
    EXPECT_EQ(TestSupport::ReadWholeFile(path), kSystemDocument);
    // Renaming a new file onto the link's own name would turn the link into a file and leave the
    // old document untouched behind it.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FileCount(folder.Path()), 2u);
}

// The blocks share the fixture and run in order. What a block breaks it puts back, except the
// last, which withdraws the services and so must stay last: a save after it would fail for that
// reason and hide the one meant.
TEST_F(DocumentSave, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    // A name the writer refuses (a double quote cannot be written).
    {
        const fs::path path = OldDocument(folder.Path());
        const CString name = "Fla\"rion";
        system.GetNameProperty()->SetValue(&name, nullptr);
        ABCSave save;
        EXPECT_FALSE(save.Save(path.c_str(), &system, &kCamera));
        EXPECT_EQ(TestSupport::ReadWholeFile(path), "the old document\n");
        EXPECT_EQ(save.GetError(), "Unable to save file: '" + path.string() +
                                       "'. Property 'Name', group '(misc)' in 'Fla\"rion' "
                                       "cannot be written.");
        EXPECT_EQ(FileCount(folder.Path()), 1u) << "the new file is gone";
        // With the bad name left in place, the saves below would fail because of it and not for
        // their own reasons.
        const CString plain = "Flarion";
        system.GetNameProperty()->SetValue(&plain, nullptr);
    }

    // A folder that takes no new file. An administrator writes anywhere the
    // permissions say no, but not into the kernel's folder of processes.
    {
        const fs::path readOnly = folder / "locked";
        fs::create_directory(readOnly);
        const fs::path old = OldDocument(readOnly);
        ASSERT_EQ(chmod(readOnly.c_str(), 0555), 0);
        const fs::path path = geteuid() == 0 ? fs::path("/proc/scene.flarion") : old;
        ABCSave save;
        EXPECT_FALSE(save.Save(path.c_str(), &system, &kCamera));
        ExpectFailureNaming(save, path);
        EXPECT_EQ(TestSupport::ReadWholeFile(old), "the old document\n");
        // Without write permission on the folder, an ordinary user could not delete the file
        // inside it when the temporary folder is cleaned up.
        chmod(readOnly.c_str(), 0755);
    }

    // No regular file: a device, a folder.
    for (const fs::path& path : {fs::path("/dev/full"), folder.Path()})
    {
        ABCSave save;
        EXPECT_FALSE(save.Save(path.c_str(), &system, &kCamera)) << path;
        ExpectFailureNaming(save, path);
    }
    // Replacing the target by a rename could, with enough rights, turn the device into a plain
    // file, so its kind is checked after the save.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    // No writers: no facade.
    {
        const fs::path path = OldDocument(folder.Path());
        services.reset();
        ABCSave save;
        EXPECT_FALSE(save.Save(path.c_str(), &system, &kCamera));
        EXPECT_EQ(TestSupport::ReadWholeFile(path), "the old document\n");
        EXPECT_EQ(save.GetError(), "Unable to save file: '" + path.string() +
                                       "'. Internal code error. Cannot access Flarions API.");
    }
}

TEST_F(DocumentSave, AFullDiskKeepsTheOldFile)
{
    // A stream that fills up part of the way through.
    for (size_t capacity : {size_t{0}, size_t{40}, kSystemDocument.size() - 1})
    {
        // Capacity 40 runs out at the camera's opening brace, since the text through the "Camera"
        // line takes 38 bytes. The last capacity is one byte short of the whole document, so the
        // refusal comes at the very end.
        FixedSizeStream stream(capacity);
        ABCSave save;
        EXPECT_FALSE(save.Save(stream, "/a.flarion", &system, &kCamera)) << capacity;
        EXPECT_FALSE(stream.IsOpen());
        EXPECT_FALSE(save.GetError().IsEmpty());
    }

    // A real file that may grow no further than a few bytes: the writes
    // fail as on a full disk. The limit is lifted again before anything
    // else runs.
    const fs::path path = OldDocument(folder.Path());
    ABCSave save;
    bool saved = false;
    {
        TestSupport::FileSizeLimit limit(100);
        // The document is far longer than 100 bytes, so the limit is hit before the end. The
        // result is kept in a variable and checked after the scope, so that the test's own output
        // is not written under the limit.
        saved = save.Save(path.c_str(), &system, &kCamera);
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(TestSupport::ReadWholeFile(path), "the old document\n");
    ExpectFailureNaming(save, path);
    EXPECT_EQ(FileCount(folder.Path()), 1u);
}

} // namespace
