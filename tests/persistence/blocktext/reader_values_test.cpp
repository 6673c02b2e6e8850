/*
 * Checks how values are read from a line of block text: strings, ints, floats and bools. The
 * single-value rules sit in a table: ReadValues builds a small document, finds the key `name`,
 * calls the reader once per letter of `kinds` and joins the results with '|', so one string shows
 * both the values and the point where the line ran out. The other tests read several keys from one
 * document in file order, and a quote left open on a very long line.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "persistence/blocktext/memory_input_stream.h"
#include "persistence/blocktext/reader.h"
#include "platform/cstring.h"
#include "platform/format.h"

namespace
{

using ABlockCreator::MemoryInputStream;
using ABlockCreator::Reader;

// Finds `name` on the line and reads its values as `kinds` says ('s'
// string, 'i' int, 'f' float), noting each result or "FAIL".
std::string ReadValues(const std::string& line, const char* kinds)
{
    // The second line holds a quoted string of its own, so a read that ran past the end of the
    // first line would return "x" instead of FAIL.
    MemoryInputStream stream(line + "\nnext \"x\"\n");
    Reader reader(&stream);
    if (!reader.Find("name"))
        return "no name";
    std::string got;
    for (const char* k = kinds; *k; ++k)
    {
        if (k != kinds)
            got += '|';
        CString s;
        int i = 0;
        float f = 0.0f;
        // A failed read notes FAIL and the loop goes on, so later letters show that a used-up line
        // keeps failing.
        if (*k == 's' && reader.StringValue(s))
            got += s.str();
        else if (*k == 'i' && reader.IntValue(i))
            got += std::to_string(i);
        else if (*k == 'f' && reader.FloatValue(f))
            got += Platform::Format("%g", static_cast<double>(f));
        else
            got += "FAIL";
    }
    return got;
}

TEST(BlockReaderValuesTest, EachValueRule)
{
    // An unquoted string takes the rest of the line, while an int read of 1.5 gives 1 and uses up
    // the whole word, leaving 2.5. Find matches a prefix: "namespace 1" is found and leaves "space
    // 1".
    struct Case
    {
        const char* line;
        const char* kinds;
        const char* want;
    } cases[] = {
        {"name \"a b\" 5", "sis", "a b|5|FAIL"},
        {"name a b", "ss", "a b|FAIL"},
        {"name \"unclosed rest  ", "ss", "unclosed rest|FAIL"},
        {"name \"", "s", "\""},
        {"name \"\"   7", "si", "|7"},
        {"name \"x\"y z", "ss", "x|y z"},
        {"name \"a\" \"b c\"   \"d\"", "sss", "a|b c|d"},
        {"name  \"a b\" 5 // c", "sis", "a b|5|// c"},
        {"name", "sif", "FAIL|FAIL|FAIL"},
        {"name 3", "ii", "3|FAIL"},
        {"name 2147483648 -99999999999 12abc abc -0", "iiiii", "2147483647|-2147483648|12|0|0"},
        {"name 1.5 -2.25e1 x 1e39 -1e39 0x10", "ffffff", "1.5|-22.5|0|inf|-inf|16"},
        {"name 1.5 2.5", "is", "1|2.5"},
        {"Namename 1", "i", "no name"},
        {"namespace 1", "s", "space 1"},
        {"name\t4", "i", "4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadValues(c.line, c.kinds), c.want) << c.line;
}

TEST(BlockReaderValuesTest, MultipleValuesAndBools)
{
    MemoryInputStream stream("v 1 2 3\nshort 4 5\nf 0.5 -1\non 7\noff 0\nno x\n");
    Reader reader(&stream);
    int ints[3] = {};
    EXPECT_TRUE(reader.ReadInts("v", ints, 3));
    EXPECT_EQ(ints[2], 3);
    // The -1 fill shows which slots a failed read has touched: 4 and 5 are stored before the third
    // value turns out to be missing.
    int partial[3] = {-1, -1, -1};
    EXPECT_FALSE(reader.ReadInts("short", partial, 3)) << "only two values";
    EXPECT_EQ(partial[0], 4);
    EXPECT_EQ(partial[1], 5);
    EXPECT_EQ(partial[2], -1);
    float floats[2] = {};
    EXPECT_TRUE(reader.ReadFloats("f", floats, 2));
    EXPECT_EQ(floats[0], 0.5f);
    EXPECT_EQ(floats[1], -1.0f);
    bool b = false;
    EXPECT_TRUE(reader.ReadBool("on", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(reader.ReadBool("off", b));
    EXPECT_FALSE(b);
    EXPECT_TRUE(reader.ReadBool("no", b)) << "text that is no number reads as 0";
    EXPECT_FALSE(b);
    EXPECT_FALSE(reader.ReadBool("missing", b, true));
    EXPECT_TRUE(reader.ReadInts("v", ints, 0, true));
}

TEST(BlockReaderValuesTest, UnclosedQuoteOnTheLongestLineStaysInTheBuffer)
{
    // The key, the space and the quote take 6 characters, so the line reaches 16383 with the last
    // q. The closing quote and "tail" come after that and must not show up in the value.
    const std::string line = "name \"" + std::string(16383 - 6, 'q');
    MemoryInputStream stream(line + "\"tail\n");
    Reader reader(&stream);
    ASSERT_TRUE(reader.Find("name"));
    CString value;
    ASSERT_TRUE(reader.StringValue(value));
    EXPECT_EQ(value.GetLength(), 16383 - 6);
    char buffer[8];
    EXPECT_FALSE(reader.StringValue(buffer, sizeof buffer)) << "the line is used up";
}

} // namespace
