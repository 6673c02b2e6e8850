/*
 * Tests two ways of replacing a file as a whole. FileReplacement hands out a stream to write to,
 * StagedFile the path of a file for a writer that wants a name. Both go through Open, writing and
 * Commit; until Commit the target keeps its old content, and Discard or destruction drops the new
 * one. After these steps the tests read the target back and list its folder, so that a leftover
 * working file fails the comparison just as wrong content does.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/file_replacement.h"
#include "tests/support/fifo_guard.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_file.h"

namespace fs = std::filesystem;
using Platform::FileReplacement;

namespace
{

// Sets up starting content without the classes under test. The temporary stream closes at the end
// of the statement, so the file is complete when the call returns.
void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The names in the folder, so that a test sees any file left behind.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to be comparable with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Needs a successful Open before it, as GetFile is null otherwise. True means only that the stream
// accepted the bytes: they may still sit in its buffer, and an error on the way to the disk can
// first show in Commit.
bool Write(FileReplacement& file, const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), file.GetFile()) == text.size();
}

TEST(FileReplacementTest, TakesTheTargetsPlaceOnlyOnCommit)
{
    TestSupport::TempFolder dir;
    const fs::path target = dir / "scene.rfx";

    // A new file.
    FileReplacement file;
    ASSERT_TRUE(file.Open(target.c_str())) << file.GetError().str();
    ASSERT_TRUE(Write(file, "first"));
    EXPECT_FALSE(fs::exists(target)) << "nothing there before the commit";
    EXPECT_TRUE(file.Commit()) << file.GetError().str();
    EXPECT_EQ(file.GetFile(), nullptr);
    EXPECT_EQ(TestSupport::ReadWholeFile(target), "first");

    // Over an old one, whose permissions the new file keeps.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The same object is opened again after a commit, so Commit has to leave it ready for reuse.
    ASSERT_TRUE(file.Open(target.c_str()));
    ASSERT_TRUE(Write(file, "second, longer"));
    EXPECT_EQ(TestSupport::ReadWholeFile(target), "first");
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(TestSupport::ReadWholeFile(target), "second, longer");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"scene.rfx"});

    // Discarded, and dropped without a commit.
    ASSERT_TRUE(file.Open(target.c_str()));
    ASSERT_TRUE(Write(file, "third"));
    file.Discard();
    {
        // This object leaves its scope with neither Commit nor Discard, so its destructor has to
        // remove the working file.
        FileReplacement dropped;
        ASSERT_TRUE(dropped.Open(target.c_str()));
        ASSERT_TRUE(Write(dropped, "fourth"));
    }
    EXPECT_FALSE(file.Commit()) << "nothing open";
    EXPECT_EQ(TestSupport::ReadWholeFile(target), "second, longer");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"scene.rfx"});
}

TEST(FileReplacementTest, ReplacesTheFileALinkLeadsTo)
{
    TestSupport::TempFolder dir;
    fs::create_directory(dir / "real");
    WriteFile(dir / "real" / "scene.rfx", "old");
    fs::create_symlink(dir / "real" / "scene.rfx", dir / "link.rfx");

    FileReplacement file;
    // The link has to be followed before replacing: a rename onto the link's own path would swap
    // the link for a regular file and leave the real one old.
    ASSERT_TRUE(file.Open((dir / "link.rfx").c_str()));
    ASSERT_TRUE(Write(file, "new"));
    ASSERT_TRUE(file.Commit());
    EXPECT_TRUE(fs::is_symlink(dir / "link.rfx"));
    EXPECT_EQ(TestSupport::ReadWholeFile(dir / "real" / "scene.rfx"), "new");
    EXPECT_EQ(Names(dir / "real"), std::vector<std::string>{"scene.rfx"});
}

TEST(FileReplacementTest, RefusesTargetsItCannotReplace)
{
    TestSupport::TempFolder dir;
    fs::create_symlink(dir / "nowhere.rfx", dir / "dangling.rfx");
    TestSupport::FifoGuard fifo(dir / "pipe.rfx");
    // The last path lies in a folder that does not exist, and Open does not create it. The
    // dangling link is refused as well, rather than creating the file it names.
    const std::string refused[] = {
        "",
        dir.Path().string(),
        "/dev/null",
        (dir / "dangling.rfx").string(),
        (dir / "pipe.rfx").string(),
        (dir / "missing" / "scene.rfx").string(),
    };
    for (const std::string& path : refused)
    {
        FileReplacement file;
        EXPECT_FALSE(file.Open(path.c_str())) << path;
        EXPECT_EQ(file.GetFile(), nullptr) << path;
        EXPECT_FALSE(file.GetError().IsEmpty()) << path;
    }
    // These two exist but are no regular files, so their message is fixed; for the other refusals
    // it only has to be non-empty.
    for (const std::string& path : {std::string("/dev/null"), dir.Path().string()})
    {
        FileReplacement file;
        EXPECT_FALSE(file.Open(path.c_str()));
        EXPECT_EQ(file.GetError(), "It is not a regular file.") << path;
    }
    FileReplacement file;
    EXPECT_FALSE(file.Open(nullptr));
    // A refusal leaves nothing behind: no working file, no "missing" folder and no "nowhere.rfx".
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"dangling.rfx", "pipe.rfx"}));
}

TEST(FileReplacementTest, AFailedWriteKeepsTheOldFile)
{
    TestSupport::TempFolder dir;
    const fs::path target = dir / "scene.rfx";
    WriteFile(target, "old");

    FileReplacement file;
    ASSERT_TRUE(file.Open(target.c_str()));
    {
        TestSupport::FileSizeLimit full(16);
        // The result is ignored on purpose: 64 bytes exceed the limit of 16, but the stream may
        // buffer them all and report success. Commit is where the failure must surface at the
        // latest.
        Write(file, std::string(64, 'x'));
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_FALSE(file.GetError().IsEmpty());
    EXPECT_EQ(TestSupport::ReadWholeFile(target), "old");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"scene.rfx"});
}

// A file staged for a writer that takes a name, through a link: the
// writer replaces the staged file whole, as a plug-in's own replacement does,
// and the commit puts it in the place of the file the link leads to.
TEST(StagedFileTest, TakesTheTargetsPlaceOnlyOnCommit)
{
    TestSupport::TempFolder dir;
    fs::create_directory(dir / "real");
    const fs::path real = dir / "real" / "scene.rfx";
    WriteFile(real, "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, dir / "link.rfx");

    Platform::StagedFile staged;
    ASSERT_TRUE(staged.Open((dir / "link.rfx").c_str())) << staged.GetError().str();
    // The staged file lies beside the real file, not beside the link. A rename works only within
    // one file system, and the link may lead to another.
    EXPECT_EQ(fs::path(staged.GetPath()).parent_path(), dir / "real");
    EXPECT_EQ(fs::file_size(staged.GetPath()), 0u);
    // Because the staged file already has the target's permissions, a writer that keeps those of
    // the file it replaces passes them on to the target.
    EXPECT_EQ(fs::status(staged.GetPath()).permissions(), fs::status(real).permissions());
    FileReplacement writer;
    ASSERT_TRUE(writer.Open(staged.GetPath().c_str()));
    ASSERT_TRUE(Write(writer, "new"));
    // This puts a different file at the staged path, so the staged commit has to go by the path; a
    // descriptor kept from Open would still refer to the empty file.
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(TestSupport::ReadWholeFile(real), "old");
    EXPECT_TRUE(staged.Commit()) << staged.GetError().str();
    EXPECT_TRUE(staged.GetPath().empty());
    EXPECT_TRUE(fs::is_symlink(dir / "link.rfx"));
    EXPECT_EQ(TestSupport::ReadWholeFile(real), "new");
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(dir / "real"), std::vector<std::string>{"scene.rfx"});

    // Discarded, dropped, and refused like a replacement.
    ASSERT_TRUE(staged.Open(real.c_str()));
    staged.Discard();
    {
        Platform::StagedFile dropped;
        ASSERT_TRUE(dropped.Open(real.c_str()));
    }
    EXPECT_FALSE(staged.Commit()) << "nothing staged";
    EXPECT_FALSE(staged.Open((dir / "real").c_str()));
    EXPECT_EQ(staged.GetError(), "It is not a regular file.");
    EXPECT_EQ(TestSupport::ReadWholeFile(real), "new");
    EXPECT_EQ(Names(dir / "real"), std::vector<std::string>{"scene.rfx"});
}

} // namespace
