/*
 * Checks that OpenRegularFile and ReadRegularFile accept a regular file up to a byte cap, follow
 * links to one, and refuse folders, devices, missing paths and FIFOs. Each test makes its files in
 * a temporary folder and tries both calls on the same paths. Opening is judged by the handle that
 * comes back, reading by its result and by what is left in the output vector.
 */
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/safe_open.h"
#include "tests/support/fifo_guard.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using namespace Platform;

namespace
{

void WriteFile(const fs::path& path, const std::string& text)
{
    // The stream is a temporary, so it is flushed and closed when the statement ends, before a
    // test opens the path. Binary mode keeps "\n" one byte, which the exact sizes below rely on.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadAll(std::FILE* file)
{
    std::string text;
    char buffer[64];
    size_t n;
    // A short last block is appended by its real length; the loop ends on a count of 0.
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    return text;
}

TEST(SafeOpenTest, OpensRegularFilesUpToTheCap)
{
    TestSupport::TempFolder dir;
    WriteFile(dir / "doc.txt", "line 1\nline 2\n");
    WriteFile(dir / "empty.txt", "");
    fs::create_symlink(dir / "doc.txt", dir / "link.txt");

    // A start value no file here has, so that 14 can only come from the call.
    uint64_t size = 99;
    // The cap is inclusive: two lines of 7 bytes make 14, which a cap of 14 lets through.
    UniqueFile file = OpenRegularFile((dir / "doc.txt").c_str(), 14, &size);
    ASSERT_TRUE(file);
    EXPECT_EQ(size, 14u);
    EXPECT_EQ(ReadAll(file.get()), "line 1\nline 2\n");
    // Reads block again once open: the descriptor's non-blocking flag is gone.
    EXPECT_EQ(fcntl(fileno(file.get()), F_GETFL) & O_NONBLOCK, 0);

    EXPECT_FALSE(OpenRegularFile((dir / "doc.txt").c_str(), 13)) << "one byte above the cap";
    EXPECT_TRUE(OpenRegularFile((dir / "empty.txt").c_str(), 0));
    file = OpenRegularFile((dir / "link.txt").c_str(), 100);
    ASSERT_TRUE(file) << "a link to a regular file is that file";
    EXPECT_EQ(ReadAll(file.get()), "line 1\nline 2\n");

    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadRegularFile((dir / "doc.txt").c_str(), 14, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "line 1\nline 2\n");
    // `bytes` still holds the 14 bytes of the read before, so finding it empty shows that a
    // refused read clears it.
    EXPECT_FALSE(ReadRegularFile((dir / "doc.txt").c_str(), 13, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(ReadRegularFile((dir / "empty.txt").c_str(), 0, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(SafeOpenTest, RefusesWhatIsNotARegularFile)
{
    TestSupport::TempFolder dir;
    fs::create_symlink("/dev/zero", dir / "zero.flarion");
    const std::string refused[] = {
        (dir / "missing.txt").string(),
        dir.Path().string(),
        "/dev/zero",
        "/dev/null",
        (dir / "zero.flarion").string(),
        "",
    };
    for (const std::string& path : refused)
    {
        // With the largest cap, size cannot be the reason for a refusal.
        EXPECT_FALSE(OpenRegularFile(path.c_str(), UINT64_MAX)) << path;
        // Filled beforehand so that the check for emptiness means something.
        std::vector<uint8_t> bytes{1, 2};
        EXPECT_FALSE(ReadRegularFile(path.c_str(), UINT64_MAX, bytes)) << path;
        EXPECT_TRUE(bytes.empty()) << path;
    }
    EXPECT_FALSE(OpenRegularFile(nullptr, UINT64_MAX));
}

// Opening a FIFO with no writer returns at once.
TEST(SafeOpenTest, AFifoIsRefusedWithoutWaiting)
{
    TestSupport::TempFolder dir;
    TestSupport::FifoGuard fifo(dir / "pipe.tga");
    EXPECT_FALSE(OpenRegularFile(fifo.Path().c_str(), UINT64_MAX));
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(ReadRegularFile(fifo.Path().c_str(), UINT64_MAX, bytes));
    EXPECT_FALSE(fifo.WasRescued()) << "opening the FIFO waited for a writer";
}

} // namespace
