/*
 * Tests the block text reader, which scans lines of keys and values with named blocks in braces.
 * Find, ReadKey and OpenBlock move the position; the value calls then take what is left on the
 * found line. Searches stay inside the entered block, and LeaveBlock goes on after its closing
 * brace. Call order matters: a failed search leaves the reader at the end of the block until
 * Rewind, LeaveBlock or a wrapping search moves it.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "persistence/blocktext/memory_input_stream.h"
#include "persistence/blocktext/reader.h"
#include "platform/cstring.h"
#include "platform/numbers.h"

namespace
{

using ABlockCreator::MemoryInputStream;
using ABlockCreator::Reader;

// A reader over its own copy of a text.
struct Doc
{
    // The stream is declared before the reader, and members are built in declaration order, so the
    // pointer handed to the reader refers to a constructed stream.
    explicit Doc(std::string_view text) : stream(text), reader(&stream) {}
    MemoryInputStream stream;
    Reader reader;
};

std::string NextKey(Reader& reader)
{
    CString key;
    return reader.ReadKey(key) ? key.str() : "<end>";
}

// Every key of the current block, in order.
std::vector<std::string> Keys(Reader& reader)
{
    std::vector<std::string> keys;
    for (std::string key = NextKey(reader); key != "<end>"; key = NextKey(reader))
        keys.push_back(key);
    return keys;
}

// Reads the document below the way a loader would and notes what it got.
std::string Walk(std::string_view text)
{
    Doc doc(text);
    Reader& r = doc.reader;
    std::string got;
    CString s;
    int n = 0;
    float f = 0.0f;
    float list[3] = {};
    // Without Outer the walk stops; later failures just add a mark and go on, so the result shows
    // at which step two texts differ.
    if (!r.OpenBlock("Outer"))
        return "no Outer";
    got += r.ReadString("key", s) ? s.str() : "-";
    got += r.IntValue(n) ? " " + std::to_string(n) : " -";
    got += r.FloatValue(f) && f == 1.5f ? " 1.5" : " -";
    got += r.OpenBlock("Inner") ? " [" : " no Inner";
    got += r.ReadFloats("list", list, 3) ? " " + Platform::FormatFloat(list[0] + list[1] + list[2])
                                         : " -";
    got += r.LeaveBlock() ? " ]" : " -";
    got += r.ReadInt("last", n) ? " " + std::to_string(n) : " -";
    got += r.LeaveBlock() ? " end" : " -";
    return got;
}

// A tab is not skipped as indent, so a tab-indented key does not match. In the last case the
// search for key runs to Outer's end, and the calls up to the list fail. The first LeaveBlock then
// closes Outer, not Inner, and gives the lone ], and the second has no block left to leave.
TEST(BlockReaderTest, LineEndsAndIndentOfSpacesDoNotMatterButTabsDo)
{
    const std::string want = "text 3 1.5 [ 6.000000 ] 7 end";
    // A brace line is known by its first character after the spaces: {{ opens one block and }}
    // closes one.
    struct Case
    {
        const char* what;
        const char* text;
        std::string want;
    } cases[] = {
        {"as written",
         "Outer\n{\n  key \"text\" 3 1.500000\n  Inner\n  {\n    list 1 2 3\n  }\n"
         "  last 7\n}\n",
         want},
        {"carriage return and line feed",
         "Outer\r\n{\r\n  key \"text\" 3 1.500000\r\n  Inner\r\n  {\r\n    list 1 2 3\r\n  }\r\n"
         "  last 7\r\n}\r\n",
         want},
        {"no indent, no final line feed",
         "Outer\n{\nkey \"text\" 3 1.500000\nInner\n{\nlist 1 2 3\n}\nlast 7\n}", want},
        {"odd spaces and blank lines",
         "   Outer  \n\n {   \n key    \"text\"   3   1.5   \r\n\r\n Inner\n{\nlist 1   2 3  \n}\n"
         "\n      last 7   \n   }   \n",
         want},
        {"comments everywhere",
         "// header\nOuter\n// between name and brace\n{\n// c\n  key \"text\" 3 1.5\n  Inner\n"
         "  {\n  // c\n    list 1 2 3\n  // }\n  }\n  // last 0\n  last 7\n}\n",
         want},
        {"brace lines with trailing text",
         "Outer\n{ x\n key \"text\" 3 1.5\n Inner\n {{\n list 1 2 3\n"
         " } // done\n last 7\n}}\n",
         want},
        {"tab indent",
         "Outer\n{\n\tkey \"text\" 3 1.5\n\tInner\n\t{\n\t\tlist 1 2 3\n\t}\n\tlast 7\n}\n",
         "- - - no Inner - ] - -"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Walk(c.text), c.want) << c.what;
}

TEST(BlockReaderTest, ReadKeySkipsCommentsAndNestedBlocksHoweverDeep)
{
    std::string deep;
    for (int i = 0; i < 3000; ++i)
        deep += "hidden\n{\n";
    for (int i = 0; i < 3000; ++i)
        deep += "x 1\n}\n";
    Doc doc("Top\n{\n a 1 2\n // b\n Nested \"n\"\n {\n c\n { \n }\n d\n }\n" + deep +
            "e//not a comment\n  //f\n g\n}\nafter\n");
    ASSERT_TRUE(doc.reader.OpenBlock("Top"));
    // The // in e//not stays part of the key, since a comment counts only at the start of a line,
    // after any indent; the key ends at the blank.
    EXPECT_EQ(Keys(doc.reader), (std::vector<std::string>{"a", "Nested", "hidden", "e//not", "g"}));
    EXPECT_EQ(NextKey(doc.reader), "<end>") << "a finished block stays finished";
    EXPECT_TRUE(doc.reader.LeaveBlock());
    EXPECT_EQ(NextKey(doc.reader), "after");
}

TEST(BlockReaderTest, FindMatchesByPrefixAndLeavesTheRest)
{
    Doc doc("Block\n{\n  PropertyGroup \"x\"\n}\n");
    ASSERT_TRUE(doc.reader.OpenBlock("Block"));
    // The match ends inside PropertyGroup, so the value starts at the next character. It does not
    // begin with a quote, so the rest of the line comes back with its quotes kept.
    ASSERT_TRUE(doc.reader.Find("Property"));
    CString rest;
    ASSERT_TRUE(doc.reader.StringValue(rest));
    EXPECT_EQ(rest, "Group \"x\"");

    Doc cased("property 1\nProperty 2\n");
    int n = 0;
    EXPECT_TRUE(cased.reader.ReadInt(" \r\nProperty", n))
        << "leading blanks of the key are ignored";
    EXPECT_EQ(n, 2) << "the comparison is case-sensitive";
    // An empty prefix would match any line, so a key that is empty or just blanks is refused.
    EXPECT_FALSE(cased.reader.Find(""));
    EXPECT_FALSE(cased.reader.Find("  "));
}

TEST(BlockReaderTest, WrapSearchesTheWholeBlockAndNothingElse)
{
    const char* text = "Outer\n{\n  a 1\n  Inner\n  {\n    b 5\n  }\n  b 2\n  c 3\n}\nd 4\n";
    struct Case
    {
        const char* first; // read before the search
        const char* key;
        bool wrap;
        bool found;
        int value;
    } cases[] = {
        {"c", "a", false, false, 0}, {"c", "a", true, true, 1},     {"a", "c", false, true, 3},
        {"c", "b", true, true, 2},   {"c", "d", true, false, 0},    {"c", "x", true, false, 0},
        {"a", "a", false, false, 0}, {"b", "Inner", true, true, 0},
    };
    // Without wrap a search covers just the lines after the current one, so a is not found again
    // after a. With wrap, b gives 2 and not 5, because the 5 belongs to Inner, and d is not found
    // because it lies after Outer.
    for (const Case& c : cases)
    {
        Doc doc(text);
        ASSERT_TRUE(doc.reader.OpenBlock("Outer"));
        int v = 0;
        ASSERT_TRUE(doc.reader.ReadInt(c.first, v));
        const bool found = doc.reader.Find(c.key, c.wrap);
        EXPECT_EQ(found, c.found) << c.first << " then " << c.key << " wrap " << c.wrap;
        if (found && doc.reader.IntValue(v))
        {
            EXPECT_EQ(v, c.value) << c.key;
        }
        if (!found)
        {
            // A failed search ends at the end of the block, whatever wrap did.
            EXPECT_EQ(NextKey(doc.reader), "<end>") << c.key;
            EXPECT_TRUE(doc.reader.LeaveBlock());
            EXPECT_EQ(NextKey(doc.reader), "d") << c.key;
        }
    }
}

TEST(BlockReaderTest, WrapAtTheTopLevelReadsTheWholeStream)
{
    Doc doc("a 1\n// c\nb 2\nc 3");
    int v = 0;
    EXPECT_TRUE(doc.reader.ReadInt("c", v));
    // b lies before c, so this search has to pass the end of the stream and start over; with no
    // block entered, that start is the first line.
    EXPECT_TRUE(doc.reader.ReadInt("b", v, true));
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(doc.reader.ReadInt("a", v, true));
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(doc.reader.Find("x", true));
    EXPECT_EQ(NextKey(doc.reader), "<end>");
}

TEST(BlockReaderTest, LeaveBlockContinuesAfterTheClosedBlock)
{
    const char* text =
        "A\n{\n x 1\n B\n {\n  y 2\n  C\n  {\n   { \n   }\n  }\n // }\n }\n z 3\n}\n";
    Doc doc(text);
    int v = 0;
    ASSERT_TRUE(doc.reader.OpenBlock("A"));
    ASSERT_TRUE(doc.reader.OpenBlock("B", true));
    EXPECT_TRUE(doc.reader.LeaveBlock()) << "leaving without reading anything";
    EXPECT_FALSE(doc.reader.ReadInt("y", v)) << "the inner entries are not in A";
    EXPECT_TRUE(doc.reader.LeaveBlock());
    ASSERT_TRUE(doc.reader.Rewind());

    // Leaving from the middle of a line and from inside a nested block.
    ASSERT_TRUE(doc.reader.OpenBlock("A"));
    ASSERT_TRUE(doc.reader.OpenBlock("B"));
    // Find leaves the value 2 unread, and OpenBlock must go on from there. C still holds an unread
    // nameless block when it is left, and the commented // } must not close B early.
    ASSERT_TRUE(doc.reader.Find("y"));
    ASSERT_TRUE(doc.reader.OpenBlock("C"));
    EXPECT_TRUE(doc.reader.LeaveBlock());
    EXPECT_TRUE(doc.reader.LeaveBlock());
    EXPECT_TRUE(doc.reader.ReadInt("z", v));
    EXPECT_EQ(v, 3);
    EXPECT_TRUE(doc.reader.LeaveBlock());
    EXPECT_EQ(NextKey(doc.reader), "<end>");
}

TEST(BlockReaderTest, LeaveBlockOfAnUnclosedBlockRewindsAndFails)
{
    Doc doc("A\n{\n x 1\n B\n {\n  y 2\n");
    int v = 0;
    ASSERT_TRUE(doc.reader.OpenBlock("A"));
    ASSERT_TRUE(doc.reader.ReadInt("x", v));
    // No closing brace is found, so the reader goes back and A stays the current block. A caller
    // that repeated LeaveBlock until it succeeded would never finish.
    EXPECT_FALSE(doc.reader.LeaveBlock());
    EXPECT_TRUE(doc.reader.ReadInt("x", v)) << "back at the start of A";
    EXPECT_EQ(v, 1);
    ASSERT_TRUE(doc.reader.OpenBlock("B"));
    EXPECT_FALSE(doc.reader.LeaveBlock());
    EXPECT_TRUE(doc.reader.ReadInt("y", v));
}

TEST(BlockReaderTest, RewindReturnsToTheStartOfTheCurrentBlock)
{
    Doc doc("first 0\nA\n{\n a 1\n b 2\n}\n");
    int v = 0;
    ASSERT_TRUE(doc.reader.OpenBlock("A"));
    ASSERT_TRUE(doc.reader.ReadInt("b", v));
    ASSERT_FALSE(doc.reader.ReadInt("a", v));
    EXPECT_TRUE(doc.reader.Rewind());
    EXPECT_EQ(Keys(doc.reader), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(doc.reader.LeaveBlock());
    EXPECT_TRUE(doc.reader.Rewind()) << "the outermost block is the whole stream";
    EXPECT_EQ(NextKey(doc.reader), "first");
}

TEST(BlockReaderTest, EnterBlockNeedsTheBraceLine)
{
    Doc doc("A 1\nB\n\n// about B\n{\n b 2\n}\nC \"c\"\n{\n c 3\n}\n");
    int v = 0;
    ASSERT_TRUE(doc.reader.Find("A"));
    // The value 1 is dropped, and the next line, B, is no brace; it must be kept for the next
    // ReadKey.
    EXPECT_FALSE(doc.reader.EnterBlock()) << "no brace after A";
    EXPECT_EQ(NextKey(doc.reader), "B") << "the line read stays unread";
    EXPECT_TRUE(doc.reader.EnterBlock()) << "blank and comment lines before the brace";
    EXPECT_TRUE(doc.reader.ReadInt("b", v));
    EXPECT_TRUE(doc.reader.LeaveBlock());
    EXPECT_TRUE(doc.reader.OpenBlock("C")) << "values left on the name line";
    EXPECT_TRUE(doc.reader.ReadInt("c", v));
    EXPECT_EQ(v, 3);
}

TEST(BlockReaderTest, ValuesLeftByFindAreNeitherKeysNorBraces)
{
    Doc doc("A 5\nB }\nC 1\nD\n{\n}\nE 2\n");
    int v = 0;
    ASSERT_TRUE(doc.reader.Find("A"));
    EXPECT_EQ(NextKey(doc.reader), "B");
    ASSERT_TRUE(doc.reader.Rewind());
    // Find leaves the } after B unread on its line. The next search must drop that remainder,
    // since a brace counts only at the start of a line.
    ASSERT_TRUE(doc.reader.Find("B"));
    EXPECT_TRUE(doc.reader.ReadInt("C", v)) << "the value } does not end the block";
    ASSERT_TRUE(doc.reader.Find("D"));
    EXPECT_EQ(NextKey(doc.reader), "E") << "a block after a used-up line is skipped";
}

TEST(BlockReaderTest, LongLinesAreReadInPieces)
{
    const std::string line(20000, 'k');
    Doc doc(line + "\nnext 1\n");
    CString key;
    ASSERT_TRUE(doc.reader.ReadKey(key));
    // A piece holds at most 16383 characters, so a line of 20000 comes back as two keys, the
    // second with the remaining 3617.
    EXPECT_EQ(key.str(), line.substr(0, 16383));
    ASSERT_TRUE(doc.reader.ReadKey(key));
    EXPECT_EQ(key.str(), line.substr(16383));
    EXPECT_EQ(NextKey(doc.reader), "next");

    char small[4];
    Doc truncated("abcdef \"value\"\n");
    // Three characters and the terminator fit. The cut-off def is lost rather than left for the
    // next call, which reads the value. A size of 0 has no room even for the terminator.
    ASSERT_TRUE(truncated.reader.ReadKey(small, sizeof small));
    EXPECT_STREQ(small, "abc");
    ASSERT_TRUE(truncated.reader.StringValue(small, sizeof small));
    EXPECT_STREQ(small, "val");
    EXPECT_FALSE(truncated.reader.ReadKey(small, 0));
}

TEST(BlockReaderTest, DeepNestingCannotGrowTheReaderWithoutBound)
{
    std::string text;
    // Ten levels more than may be entered, so the loop below must end by refusal and not for want
    // of blocks.
    const int levels = Reader::kMaxEnteredBlocks + 10;
    for (int i = 0; i < levels; ++i)
        text += "B\n{\n";
    text += "inner 1\n";
    for (int i = 0; i < levels; ++i)
        text += "}\n";
    text += "after 2\n";
    Doc doc(text);
    int entered = 0;
    while (doc.reader.OpenBlock("B"))
        ++entered;
    EXPECT_EQ(entered, Reader::kMaxEnteredBlocks);
    int v = 0;
    EXPECT_FALSE(doc.reader.ReadInt("inner", v)) << "it sits in a block that was not entered";
    // Leaving the deepest entered block passes over the ten levels below it; the closing braces
    // must stay paired for after to be reached.
    for (int i = 0; i < entered; ++i)
        ASSERT_TRUE(doc.reader.LeaveBlock()) << i;
    EXPECT_TRUE(doc.reader.ReadInt("after", v));
    EXPECT_EQ(v, 2);
}

TEST(BlockReaderTest, EveryOperationFailsWithoutAnOpenStream)
{
    MemoryInputStream closed;
    Reader reader(&closed);
    EXPECT_FALSE(reader.IsAttached());
    char buffer[8];
    CString s;
    int i = 0;
    float f = 0;
    bool b = false;
    EXPECT_FALSE(reader.ReadKey(buffer, sizeof buffer));
    EXPECT_FALSE(reader.Find("a", true));
    EXPECT_FALSE(reader.EnterBlock());
    EXPECT_FALSE(reader.LeaveBlock());
    EXPECT_FALSE(reader.OpenBlock("a", true));
    EXPECT_FALSE(reader.Rewind());
    EXPECT_FALSE(reader.StringValue(s));
    EXPECT_FALSE(reader.IntValue(i));
    EXPECT_FALSE(reader.FloatValue(f));
    EXPECT_FALSE(reader.ReadBool("a", b, true));
    EXPECT_FALSE(reader.Detach());

    // A stream closed behind the reader's back.
    MemoryInputStream open("a 1\n");
    ASSERT_TRUE(reader.Attach(&open));
    open.Close();
    // Wrap is set, so a reader that kept going back to the start could loop here.
    EXPECT_FALSE(reader.ReadInt("a", i, true));
}

TEST(BlockReaderTest, DetachClosesTheStreamAndForgetsTheBlocks)
{
    MemoryInputStream first("A\n{\n a 1\n}\n");
    Reader reader(&first);
    ASSERT_TRUE(reader.OpenBlock("A"));
    // A is still entered at this point. If that survived Detach, the new stream would be read as
    // the inside of a block, and the Rewind further down would not reach b.
    EXPECT_TRUE(reader.Detach());
    EXPECT_FALSE(first.IsOpen());

    MemoryInputStream second("b 2\nA\n{\n}\n");
    ASSERT_TRUE(reader.Attach(&second));
    int v = 0;
    EXPECT_TRUE(reader.ReadInt("b", v));
    EXPECT_TRUE(reader.OpenBlock("A"));
    EXPECT_TRUE(reader.LeaveBlock());
    EXPECT_TRUE(reader.Rewind());
    EXPECT_EQ(NextKey(reader), "b") << "the outermost block of the new stream";
}

TEST(BlockReaderTest, AStreamThatCannotSeekEndsTheBlockInsteadOfLooping)
{
    struct NoSeek : MemoryInputStream
    {
        using MemoryInputStream::MemoryInputStream;
        // Wrapping and Rewind need to go back; LeaveBlock and later reads need not. So after both
        // fail the block counts as ended, yet the reader can still move forward to c.
        bool Seek(long) override { return false; }
    } stream("A\n{\n a 1\n b 2\n}\nc 3\n");
    Reader reader(&stream);
    int v = 0;
    ASSERT_TRUE(reader.OpenBlock("A"));
    ASSERT_TRUE(reader.ReadInt("b", v));
    EXPECT_FALSE(reader.ReadInt("a", v, true));
    EXPECT_FALSE(reader.Rewind());
    EXPECT_EQ(NextKey(reader), "<end>");
    EXPECT_TRUE(reader.LeaveBlock());
    EXPECT_TRUE(reader.ReadInt("c", v));
}

} // namespace
