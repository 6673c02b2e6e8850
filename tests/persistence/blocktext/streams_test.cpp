/*
 * Tests the streams under the reader and writer: files, memory and strings. AllLines drains an
 * input stream through ReadLine and notes where each piece began, which lets the file and memory
 * streams be compared piece by piece and lets each start be sought again. Other tests cover which
 * paths open, the size cap, a whole document written to disk and read back, and when a write error
 * becomes visible. The files live in temporary folders, apart from a few device paths.
 */
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "persistence/blocktext/file_input_stream.h"
#include "persistence/blocktext/file_output_stream.h"
#include "persistence/blocktext/memory_input_stream.h"
#include "persistence/blocktext/reader.h"
#include "persistence/blocktext/string_output_stream.h"
#include "persistence/blocktext/writer.h"
#include "tests/support/fifo_guard.h"
#include "tests/support/temp_folder.h"

namespace
{

namespace fs = std::filesystem;
using namespace ABlockCreator;

class TempDir
{
public:
    // An empty name gives the folder's own path with a trailing separator, which one test uses as
    // a path that is no regular file.
    std::string File(const char* name) const { return (folder_ / name).string(); }

private:
    TestSupport::TempFolder folder_;
};

// Binary mode keeps CRLF and NUL bytes as given. The ASSERT returns from this helper only, so the
// calling test carries on after a failed open.
void WriteBytes(const std::string& path, std::string_view bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// One ReadLine result; `text` ends at the first NUL, so it can be shorter than the bytes that were
// consumed.
struct Line
{
    long start;
    std::string text;
    bool operator==(const Line&) const = default;
};

// Every ReadLine of the stream with the given buffer size, with the
// position each one started at.
std::vector<Line> AllLines(InputStream& stream, int size)
{
    std::vector<Line> lines;
    std::vector<char> buffer(static_cast<size_t>(size));
    // Tell is taken before each read, both at the start and in the loop step, so `start` belongs
    // to the piece about to be read and not to the one after it.
    for (long start = stream.Tell(); stream.ReadLine(buffer.data(), size); start = stream.Tell())
        lines.push_back({start, std::string(buffer.data())});
    return lines;
}

// Awkward bytes: CRLF, no final line feed, a NUL inside a line, an empty line.
const std::string kBytes =
    std::string("first line\r\n\nab\0cd\nx", 20) + std::string(40, 'y') + "\nlast";

TEST(BlockStreamsTest, FileStreamReadsLikeFgetsAndSeeksBack)
{
    TempDir dir;
    const std::string path = dir.File("lines.txt");
    WriteBytes(path, kBytes);

    FileInputStream file(path.c_str());
    ASSERT_TRUE(file.IsOpen());
    // A buffer of 16 takes at most 15 bytes plus the terminator. The 42-byte line that starts at
    // 19 therefore comes in three pieces, at 19, 34 and 49, which with the three lines before it
    // and "last" at 61 makes seven.
    const std::vector<Line> lines = AllLines(file, 16);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], (Line{0, "first line\r\n"}));
    EXPECT_EQ(lines[1], (Line{12, "\n"}));
    EXPECT_EQ(lines[2].text, "ab") << "the NUL ends the text, not the line";
    EXPECT_EQ(lines[3], (Line{19, "xyyyyyyyyyyyyyy"}));
    EXPECT_EQ(lines.back(), (Line{static_cast<long>(kBytes.size()) - 4, "last"}));
    EXPECT_EQ(file.Tell(), static_cast<long>(kBytes.size()));

    // Back to every start, in reverse order: the same line again.
    char buffer[16];
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    {
        ASSERT_TRUE(file.Seek(it->start));
        EXPECT_EQ(file.Tell(), it->start);
        ASSERT_TRUE(file.ReadLine(buffer, sizeof buffer));
        EXPECT_EQ(std::string(buffer), it->text);
    }
    EXPECT_FALSE(file.Seek(-1));
    // A size of 1 has room for the terminator alone.
    EXPECT_FALSE(file.ReadLine(buffer, 1)) << "a read that cannot take a byte";

    // Opening another path closes the first; a missing path leaves it closed.
    const std::string other = dir.File("other.txt");
    WriteBytes(other, "other\n");
    ASSERT_TRUE(file.Open(other.c_str()));
    ASSERT_TRUE(file.ReadLine(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "other\n");
    EXPECT_FALSE(file.Open(dir.File("missing.txt").c_str()));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.ReadLine(buffer, sizeof buffer));
    EXPECT_EQ(file.Tell(), -1);
    EXPECT_FALSE(file.Seek(0));
}

// Only regular files open, so a document named by a FIFO, a device or a
// folder fails like a missing one instead of hanging or reading as empty.
TEST(BlockStreamsTest, FileStreamOpensOnlyRegularFilesWithinTheCap)
{
    TempDir dir;
    const std::string path = dir.File("scene.flarion");
    WriteBytes(path, "a 1\nb 2\n");
    const std::string refused[] = {"/dev/zero", dir.File(""), dir.File("missing.flarion")};
    for (const std::string& name : refused)
    {
        FileInputStream file(name.c_str());
        EXPECT_FALSE(file.IsOpen()) << name;
    }
    // Opening a FIFO for reading normally blocks until a writer appears, so the type has to be
    // found out without such a wait.
    TestSupport::FifoGuard fifo(dir.File("pipe.flarion"));
    EXPECT_FALSE(FileInputStream(fifo.Path().c_str()).IsOpen());
    EXPECT_FALSE(fifo.WasRescued()) << "opening the FIFO waited for a writer";

    FileInputStream file;
    // The file holds exactly 8 bytes, so a cap of 7 refuses it and a cap of 8 still accepts it.
    EXPECT_FALSE(file.Open(path.c_str(), 7)) << "one byte above the cap";
    ASSERT_TRUE(file.Open(path.c_str(), 8));
    // What is appended after opening is not read: the file is read as the
    // size it had.
    {
        std::FILE* f = std::fopen(path.c_str(), "ab");
        ASSERT_NE(f, nullptr);
        std::fputs("c 3\n", f);
        std::fclose(f);
    }
    char buffer[64];
    ASSERT_TRUE(file.ReadLine(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "a 1\n");
    // A size of 3 takes two bytes, "b ", and the next read goes on in the middle of the line with
    // "2\n".
    ASSERT_TRUE(file.ReadLine(buffer, 3));
    EXPECT_STREQ(buffer, "b ");
    ASSERT_TRUE(file.ReadLine(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "2\n");
    EXPECT_FALSE(file.ReadLine(buffer, sizeof buffer));
}

TEST(BlockStreamsTest, MemoryStreamReadsExactlyLikeTheFileStream)
{
    TempDir dir;
    const std::string path = dir.File("lines.txt");
    WriteBytes(path, kBytes);
    // Size 2 yields one byte per call, 3 and 16 split the longer lines, and 16384 takes every line
    // whole.
    for (int size : {2, 3, 16, 16384})
    {
        FileInputStream file(path.c_str());
        MemoryInputStream memory(kBytes);
        EXPECT_EQ(AllLines(memory, size), AllLines(file, size)) << size;
    }
    MemoryInputStream memory(kBytes);
    // The position just behind the last byte is a valid target; one further is not.
    EXPECT_TRUE(memory.Seek(static_cast<long>(kBytes.size())));
    EXPECT_FALSE(memory.Seek(static_cast<long>(kBytes.size()) + 1));
    EXPECT_FALSE(memory.Seek(-1));
    memory.Close();
    EXPECT_FALSE(memory.IsOpen());
    EXPECT_EQ(memory.Tell(), -1);
}

TEST(BlockStreamsTest, DocumentRoundTripThroughAFile)
{
    TempDir dir;
    const std::string path = dir.File("scene.flarion");
    {
        FileOutputStream out(path.c_str());
        Writer writer("  ", &out);
        ASSERT_TRUE(writer.WriteBlock("FlarionDoc"));
        ASSERT_TRUE(writer.WriteString("version", "1.0"));
        ASSERT_TRUE(writer.WriteBlock("Camera"));
        const float pos[] = {1.0f, -2.0f, 3.5f};
        ASSERT_TRUE(writer.WriteFloats("pos", pos, 3));
        // Camera and FlarionDoc are both still open here; Close writes their closing braces.
        ASSERT_TRUE(writer.Close());
        EXPECT_FALSE(out.Failed());
    }
    FileInputStream in(path.c_str());
    Reader reader(&in);
    CString version;
    float pos[3] = {};
    ASSERT_TRUE(reader.OpenBlock("FlarionDoc"));
    EXPECT_TRUE(reader.ReadString("version", version));
    EXPECT_EQ(version, "1.0");
    ASSERT_TRUE(reader.OpenBlock("Camera"));
    EXPECT_TRUE(reader.ReadFloats("pos", pos, 3));
    EXPECT_EQ(pos[2], 3.5f);
    EXPECT_TRUE(reader.LeaveBlock());
    // `version` lies behind the read position by now, so finding it again needs the way back to
    // the front of the block.
    EXPECT_TRUE(reader.Rewind());
    EXPECT_TRUE(reader.ReadString("version", version)) << "Rewind seeks the real file";
    // Detaching also closes the stream it was reading from.
    EXPECT_TRUE(reader.Detach());
    EXPECT_FALSE(in.IsOpen());
}

TEST(BlockStreamsTest, OutputStreamsReportFailure)
{
    FileOutputStream missing("/nonexistent-folder/x.flarion");
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.Write("x"));

    // The device that is always full: the buffered text fails on closing.
    FileOutputStream full("/dev/full");
    if (full.IsOpen())
    {
        // Write succeeds because the text is only buffered, so a saver has to ask Failed after
        // Close to know that the text arrived.
        EXPECT_TRUE(full.Write("a small line\n"));
        full.Close();
        EXPECT_TRUE(full.Failed());
    }

    StringOutputStream text;
    EXPECT_TRUE(text.Write("a"));
    text.Close();
    EXPECT_FALSE(text.Write("b"));
    EXPECT_EQ(text.GetText(), "a");
    // Opening again starts an empty text; the "a" from before is dropped.
    text.Open();
    EXPECT_TRUE(text.IsOpen());
    EXPECT_EQ(text.GetText(), "");
}

} // namespace
