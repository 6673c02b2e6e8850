// Files the program writes appear whole or not at all, and names that
// cannot take a file are refused before anything runs.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/output_file.h"
#include "cli/reporter.h"
#include "tests/support/child_process.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace
{

// Each test gets a folder of its own and a reporter whose output lands in `messages`, so the tests
// can compare both the names left on disk and the exact wording.
class OutputFile : public ::testing::Test
{
protected:
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        // directory_iterator gives no fixed order, hence the sorted set. Hidden names are listed
        // too, so a leftover temporary file would show up in a comparison.
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            names.insert(entry.path().filename().string());
        return names;
    }
    mode_t Mode(const std::string& name) const
    {
        struct stat info = {};
        stat(Path(name).c_str(), &info);
        // The mask keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops
        // the file type that st_mode also carries.
        return info.st_mode & 07777;
    }

    TestSupport::TempFolder folder;
    std::ostringstream messages;
    // Built from `messages`, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    Cli::Reporter reporter{messages};
};

TEST_F(OutputFile, NamesThatCannotTakeTheOutputAreRefused)
{
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line runs.
    std::ofstream(folder / "old.txt") << "old";
    fs::create_directory(folder / "sub");
    fs::create_symlink(folder / "old.txt", folder / "link.txt");
    mkfifo(Path("pipe").c_str(), 0644);
    struct Case
    {
        std::string path;
        bool mayReplace;
        std::string message;
    };
    // An empty message also means that the path is accepted. The rows for the folder, the pipe and
    // the missing folders pass mayReplace as true, so their refusal cannot come from the rule
    // about existing files. The link leads to a regular file and is accepted, while
    // "old.txt/new.txt" has a file where its folder should be.
    const Case cases[] = {
        {Path("new.txt"), false, ""},
        {Path("old.txt"), true, ""},
        {Path("link.txt"), true, ""},
        {Path("old.txt"), false,
         "error: '" + Path("old.txt") + "' exists already; --force replaces it.\n"},
        {Path("sub"), true, "error: '" + Path("sub") + "' is a folder, not a file.\n"},
        {Path("pipe"), true, "error: '" + Path("pipe") + "' is not a regular file.\n"},
        {Path("none/new.txt"), true, "error: The folder '" + Path("none") + "' does not exist.\n"},
        {Path("old.txt/new.txt"), true,
         "error: The folder '" + Path("old.txt") + "' does not exist.\n"},
        {"", true, "error: No output file named.\n"},
    };
    for (const Case& c : cases)
    {
        // The stream gathers text across the rows, so it is emptied before each check.
        messages.str("");
        EXPECT_EQ(Cli::CheckOutputPath(CString(c.path), c.mayReplace, reporter), c.message.empty())
            << c.path;
        EXPECT_EQ(messages.str(), c.message);
    }
}

TEST_F(OutputFile, WritesReplaceWholeAndLeaveLinksInPlace)
{
    ASSERT_TRUE(Cli::WriteOutputFile(CString(Path("a.txt")), "first", reporter));
    EXPECT_EQ(TestSupport::ReadWholeFile(folder / "a.txt"), "first");
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so losing the
    // old permissions would be noticed.
    chmod(Path("a.txt").c_str(), 0640);
    // The target is relative and is resolved from the link's own folder, not from the work folder
    // of the test.
    fs::create_symlink("a.txt", folder / "link.txt");
    ASSERT_TRUE(Cli::WriteOutputFile(CString(Path("link.txt")), "second", reporter));
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(TestSupport::ReadWholeFile(folder / "a.txt"), "second");
    EXPECT_EQ(Mode("a.txt"), 0640u) << "the old file's permissions";
    EXPECT_EQ(Names(), (std::set<std::string>{"a.txt", "link.txt"}));
    EXPECT_EQ(messages.str(), "");
}

TEST_F(OutputFile, AWriteThatFailsLeavesTheOldFileAndNothingElse)
{
    std::ofstream(folder / "a.txt") << "old";
    {
        // The text has 16 characters against a limit of 4, so neither write can finish. "old" was
        // written before the limit was set.
        TestSupport::FileSizeLimit fullDisk(4);
        EXPECT_FALSE(Cli::WriteOutputFile(CString(Path("a.txt")), "longer than four", reporter));
        EXPECT_FALSE(Cli::WriteOutputFile(CString(Path("b.txt")), "longer than four", reporter));
    }
    EXPECT_EQ(TestSupport::ReadWholeFile(folder / "a.txt"), "old");
    // b.txt did not exist before, and its failed write must not leave an empty or partial file
    // under that name or a temporary one.
    EXPECT_EQ(Names(), std::set<std::string>{"a.txt"});
    // rfind with position 0 tests only for a prefix. What follows the colon is left open and is
    // printed if the check fails.
    EXPECT_EQ(messages.str().rfind("error: Cannot write '" + Path("a.txt") + "': ", 0), 0u)
        << messages.str();
}

TEST_F(OutputFile, AStagedFileTakesTheTargetsPlaceOnlyOnCommit)
{
    std::ofstream(folder / "a.rfx") << "old";
    chmod(Path("a.rfx").c_str(), 0604);
    {
        Cli::StagedOutput staged;
        ASSERT_TRUE(staged.Create(CString(Path("a.rfx")), reporter));
        EXPECT_EQ(fs::path(staged.GetPath().str()).parent_path(), folder.Path());
        std::ofstream(staged.GetPath().str()) << "new";
        EXPECT_EQ(TestSupport::ReadWholeFile(folder / "a.rfx"), "old");
        // Gone without a commit.
    }
    // The inner block destroyed the staged output without a commit. Its file must be gone and the
    // target must still hold the old text.
    EXPECT_EQ(Names(), std::set<std::string>{"a.rfx"});
    EXPECT_EQ(TestSupport::ReadWholeFile(folder / "a.rfx"), "old");

    Cli::StagedOutput staged;
    ASSERT_TRUE(staged.Create(CString(Path("a.rfx")), reporter));
    std::ofstream(staged.GetPath().str()) << "new";
    ASSERT_TRUE(staged.Commit(reporter));
    // Commit clears the path, and the same object can then stage another file, as the Create for
    // b.rfx below does.
    EXPECT_TRUE(staged.GetPath().IsEmpty());
    EXPECT_EQ(TestSupport::ReadWholeFile(folder / "a.rfx"), "new");
    EXPECT_EQ(Mode("a.rfx"), 0604u);

    // A new file gets what the umask leaves of 0666.
    const mode_t mask = umask(022);
    ASSERT_TRUE(staged.Create(CString(Path("b.rfx")), reporter));
    // Nothing was written to this staged file, yet the commit still puts b.rfx in place. Its mode
    // is 0666 without the bits of 022, which is 0644.
    ASSERT_TRUE(staged.Commit(reporter));
    // The umask belongs to the whole process, so it is put back for whatever runs next.
    umask(mask);
    EXPECT_EQ(Mode("b.rfx"), 0644u);
    EXPECT_EQ(Names(), (std::set<std::string>{"a.rfx", "b.rfx"}));
    EXPECT_EQ(messages.str(), "");
}

} // namespace
