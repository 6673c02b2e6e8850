/*
 * Tests how shared libraries are opened, searched for symbols and listed, using real files. SetUp
 * fills a temporary folder with a sample library, a text file posing as one, a folder with the
 * library suffix and an unrelated file; the tests add links, pipes and copies with chosen
 * permissions. Open takes an absolute path and reports failure through GetError, while OpenTrusted
 * first checks the file itself and tells a refused file from one that would not load.
 * SAMPLE_LIBRARY has to be defined by the build as the path of a library exporting SampleAnswer.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/dynamic_library.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using Platform::DynamicLibrary;

namespace
{

class DynamicLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A folder whose name ends in ".so" shows that ListFiles looks at more than the suffix.
        fs::create_directories(dir / "folder.so");
        fs::copy_file(SAMPLE_LIBRARY, dir / "b_sample.so");
        std::ofstream(dir / "a_text.so") << "not a library";
        std::ofstream(dir / "c_other.txt") << "x";
    }

    const TestSupport::TempFolder dir;
};

TEST_F(DynamicLibraryTest, OpensByAbsolutePathAndFindsSymbols)
{
    DynamicLibrary lib;
    ASSERT_TRUE(lib.Open(CString((dir / "b_sample.so").string()))) << lib.GetError().c_str();
    // The cast has to match the real signature of SampleAnswer, because a symbol lookup carries no
    // type to check it against.
    auto answer = reinterpret_cast<int (*)()>(lib.Symbol("SampleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(lib.Symbol("Missing"), nullptr);
    lib.Close();
    EXPECT_FALSE(lib.IsOpen());
    EXPECT_EQ(lib.Symbol("SampleAnswer"), nullptr);
    // The code stays mapped after Close.
    EXPECT_EQ(answer(), 42);
}

TEST_F(DynamicLibraryTest, RefusesWhatIsNotALibraryOrNotAbsolute)
{
    DynamicLibrary lib;
    EXPECT_FALSE(lib.Open(CString((dir / "a_text.so").string())));
    EXPECT_FALSE(lib.GetError().IsEmpty());
    EXPECT_FALSE(lib.Open(CString((dir / "missing.so").string())));
    EXPECT_FALSE(lib.Open("b_sample.so"));
    EXPECT_FALSE(lib.IsOpen());
}

TEST_F(DynamicLibraryTest, ListFilesKeepsWhatIsNotAFolderWithTheSuffixSorted)
{
    fs::create_symlink(dir / "b_sample.so", dir / "d_link.so");
    // The listing keeps the pipe, and also the text file named ".so": what a file contains or
    // whether it can be loaded is settled on opening, not here.
    ASSERT_EQ(mkfifo((dir / "e_pipe.so").c_str(), 0600), 0);
    const CStringList files = Platform::ListFiles(CString(dir.Path().string()), ".so");
    std::vector<std::string> names;
    for (const CString& file : files)
        names.push_back(fs::path(file.str()).filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"a_text.so", "b_sample.so", "d_link.so",
                                               "e_pipe.so"}));
    EXPECT_EQ(files.GetAt(1), CString((dir / "b_sample.so").string())) << "absolute paths";
    // A folder that does not exist gives an empty list, the same result as a folder without
    // matches.
    EXPECT_TRUE(Platform::ListFiles(CString((dir / "nowhere").string()), ".so").IsEmpty());
}

// Plug-in code is run only from files that no one else can have put there
// or changed.
TEST_F(DynamicLibraryTest, OpenTrustedRunsOnlyFilesNoOneElseCanChange)
{
    using Open = DynamicLibrary::TrustedOpen;
    auto copy = [this](const char* name, fs::perms perms)
    {
        const fs::path path = dir / name;
        fs::copy_file(SAMPLE_LIBRARY, path);
        // Set explicitly after the copy, since a chmod is not filtered by the umask: the file gets
        // exactly the bits its case names.
        fs::permissions(path, perms);
        return CString(path.string());
    };
    const fs::perms owner = fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read;
    fs::create_symlink(dir / "b_sample.so", dir / "link.so");
    // Nothing writes to this pipe, so an ordinary blocking open for reading would hang the test
    // instead of returning Untrusted.
    ASSERT_EQ(mkfifo((dir / "pipe.so").c_str(), 0600), 0);
    struct Case
    {
        CString path;
        Open expected;
        const char* why;
    };
    // Untrusted cases are turned down before loading, each with a fixed reason. The text file
    // a_text.so passes those checks and fails only in the loader, whose message is not fixed, so
    // its reason is null and is not compared.
    const Case cases[] = {
        {copy("mine.so", owner), Open::Opened, ""},
        {copy("group.so", owner | fs::perms::group_write), Open::Untrusted,
         "other users may write to it"},
        {copy("others.so", owner | fs::perms::others_write), Open::Untrusted,
         "other users may write to it"},
        {CString((dir / "link.so").string()), Open::Untrusted, "it is a symbolic link"},
        {CString((dir / "pipe.so").string()), Open::Untrusted, "it is not a regular file"},
        {CString((dir / "missing.so").string()), Open::Untrusted, "it cannot be opened"},
        {CString("b_sample.so"), Open::Untrusted, "not an absolute path"},
        {CString((dir / "a_text.so").string()), Open::NotLoadable, nullptr},
    };
    for (const Case& c : cases)
    {
        DynamicLibrary lib;
        EXPECT_EQ(lib.OpenTrusted(c.path), c.expected) << c.path.str();
        EXPECT_EQ(lib.IsOpen(), c.expected == Open::Opened) << c.path.str();
        if (c.why)
        {
            EXPECT_EQ(lib.GetError(), c.why) << c.path.str();
        }
    }

    // The library opened through its descriptor is the file's own: opening
    // it by name finds the same one, with the path it was asked for.
    DynamicLibrary trusted;
    DynamicLibrary byName;
    ASSERT_EQ(trusted.OpenTrusted(CString((dir / "mine.so").string())), Open::Opened);
    ASSERT_TRUE(byName.Open(CString((dir / "mine.so").string())));
    EXPECT_EQ(trusted.GetHandle(), byName.GetHandle());
    EXPECT_EQ(trusted.GetPath(), CString((dir / "mine.so").string()));
    auto answer = reinterpret_cast<int (*)()>(trusted.Symbol("SampleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
}

// Runs as root, who could read the file whoever owns it, so the refusal has to come from comparing
// the owner and not from a failed open.
TEST_F(DynamicLibraryTest, OpenTrustedRefusesFilesOfOtherUsers)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const fs::path path = dir / "foreign.so";
    fs::copy_file(SAMPLE_LIBRARY, path);
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    DynamicLibrary lib;
    EXPECT_EQ(lib.OpenTrusted(CString(path.string())), DynamicLibrary::TrustedOpen::Untrusted);
    EXPECT_EQ(lib.GetError(), "it belongs to another user");
}

} // namespace
