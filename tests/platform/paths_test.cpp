/*
 * Checks the path helpers, which take both kinds of slash and return forward ones. The text
 * functions are driven by tables, and a relative path must lead back to its target when appended
 * to its start. The file tests work in temporary folders, and the last one runs a copied program
 * through the shell to see which folder it reports.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "platform/paths.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using namespace Platform;

namespace
{

TEST(PathsTest, RemoveFileSpec)
{
    // The result says whether anything was removed, so a bare root and an empty path give false. A
    // trailing slash goes together with the name before it.
    struct Case
    {
        const char* in;
        const char* out;
        bool removed;
    } cases[] = {
        {"/a/b/c.txt", "/a/b", true}, {"/a", "/", true}, {"/", "/", false},
        {"c.txt", "", true},          {"", "", false},   {"a\\b\\c.flarion", "a/b", true},
        {"/a/b/", "/a", true},
    };
    for (const Case& c : cases)
    {
        CString p(c.in);
        EXPECT_EQ(PathRemoveFileSpec(p), c.removed) << c.in;
        EXPECT_EQ(p, c.out) << c.in;
    }
    const std::string deep = "/" + std::string(400, 'd') + "/file.tga";
    CString p(deep);
    EXPECT_TRUE(PathRemoveFileSpec(p));
    // The slash and the 400 letters remain, well beyond the 260 characters of MAX_PATH on Windows.
    EXPECT_EQ(p.GetLength(), 401);
}

// An absolute second path replaces the base, and an empty one leaves it as it is. Only joining two
// empty paths is refused.
TEST(PathsTest, AppendResolvesDotsAndBackslashes)
{
    struct Case
    {
        const char* base;
        const char* more;
        const char* out;
    } cases[] = {
        {"/docs", "tex/a.tga", "/docs/tex/a.tga"},
        {"/docs", ".\\tex\\a.tga", "/docs/tex/a.tga"},
        {"/docs/scene", "..\\tex\\a.tga", "/docs/tex/a.tga"},
        {"/docs/", "a.tga", "/docs/a.tga"},
        {"/docs", "/abs/a.tga", "/abs/a.tga"},
        {"", "a.tga", "a.tga"},
        {"/docs", "", "/docs"},
    };
    for (const Case& c : cases)
    {
        CString p(c.base);
        EXPECT_TRUE(PathAppend(p, c.more)) << c.base << " + " << c.more;
        EXPECT_EQ(p, c.out) << c.base << " + " << c.more;
    }
    CString empty;
    EXPECT_FALSE(PathAppend(empty, ""));
}

TEST(PathsTest, RelativePathRoundTripsThroughAppend)
{
    struct Case
    {
        const char* from;
        const char* to;
        const char* rel;
    } cases[] = {
        {"/docs", "/docs/tex/a.tga", "./tex/a.tga"},
        {"/docs/scenes", "/docs/tex/a.tga", "../tex/a.tga"},
        {"/docs", "/docs/a.tga", "./a.tga"},
        {"/x/y/z", "/a.tga", "../../../a.tga"},
    };
    for (const Case& c : cases)
    {
        CString rel;
        // The flag says that the start is a folder. With false, as further down, its last part is
        // a file name and is dropped before the paths are compared.
        ASSERT_TRUE(PathRelativePathTo(rel, c.from, true, c.to)) << c.to;
        EXPECT_EQ(rel, c.rel);
        CString back(c.from);
        ASSERT_TRUE(PathAppend(back, rel));
        EXPECT_EQ(back, c.to);
    }
    CString rel;
    EXPECT_TRUE(PathRelativePathTo(rel, "/docs/scene.flarion", false, "/docs/t/a.tga"));
    EXPECT_EQ(rel, "./t/a.tga");
    // A target that is not absolute or a start that is empty gives nothing to compare, so both
    // fail.
    EXPECT_FALSE(PathRelativePathTo(rel, "/docs", true, "relative/a.tga"));
    EXPECT_FALSE(PathRelativePathTo(rel, "", true, "/a"));
}

TEST(PathsTest, FileExistsMeansARegularFile)
{
    const TestSupport::TempFolder dir;
    const fs::path file = dir / "a.tga";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // checks.
    std::ofstream(file) << "x";
    EXPECT_TRUE(PathFileExists(CString(file.string())));
    EXPECT_FALSE(PathFileExists(CString(dir.Path().string())));
    EXPECT_TRUE(PathIsDirectory(CString(dir.Path().string())));
    EXPECT_FALSE(PathFileExists(CString((dir / "missing").string())));
    EXPECT_FALSE(PathFileExists(""));
}

TEST(PathsTest, FileNameAndExtension)
{
    EXPECT_EQ(PathFindFileName("/a/b/c.txt"), "c.txt");
    EXPECT_EQ(PathFindFileName("a\\b\\smoke.tga"), "smoke.tga");
    EXPECT_EQ(PathFindFileName("c.txt"), "c.txt");
    EXPECT_EQ(PathFindFileName("/a/"), "");
    EXPECT_EQ(PathFindExtension("a/b.tar.gz"), ".gz");
    // The dot belongs to the folder, so the file has no extension.
    EXPECT_EQ(PathFindExtension("a.d/b"), "");
}

// Returns what the command prints to standard output, joined from pieces of up to 511 characters,
// or an empty string if it cannot be started. The exit status is ignored.
std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// The folder of the program's own file, wherever it is run from; nothing
// (not the current directory) once that file is gone.
TEST(PathsTest, ProgramDirectoryIsThatOfTheRunningFileOrNothing)
{
    TestSupport::TempFolder dir;
    fs::create_directory(dir / "bin");
    const fs::path probe = dir / "bin" / "probe";
    // A copy, because the probe deletes its own file in the second run.
    fs::copy_file(PROGRAM_DIRECTORY_PROBE, probe);
    // Starting from the parent of bin keeps the current directory different from the program's
    // folder, so mixing them up would show.
    const std::string in = "cd '" + dir.Path().string() + "' && ";
    EXPECT_EQ(RunCommand(in + "bin/probe"), "[" + (dir / "bin").string() + "]\n");
    EXPECT_EQ(RunCommand(in + "bin/probe --delete"), "[]\n");
    EXPECT_FALSE(fs::exists(probe));
    EXPECT_EQ(ProgramDirectory(), CString(fs::read_symlink("/proc/self/exe").parent_path().string()));
}

} // namespace
