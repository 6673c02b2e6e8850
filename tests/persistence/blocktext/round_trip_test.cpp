/*
 * Writes documents with Writer into a string and reads the same text back with Reader, so the two
 * sides are tested against each other. The first test sends awkward strings, the ends of the int
 * range and a spread of floats through nested blocks. The second repeats the trip for numbers in a
 * locale whose decimal separator is a comma. In both, the writer is closed before the text is
 * taken, since closing ends the open blocks and the last line.
 */
#include <cfloat>
#include <climits>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "persistence/blocktext/memory_input_stream.h"
#include "persistence/blocktext/reader.h"
#include "persistence/blocktext/string_output_stream.h"
#include "persistence/blocktext/writer.h"
#include "platform/cstring.h"
#include "tests/support/comma_locale.h"

namespace
{

using namespace ABlockCreator;

// Whatever the writer accepts, the reader gives back.
TEST(BlockRoundTripTest, WrittenValuesReadBackUnchanged)
{
    const std::vector<std::string> strings = {
        "",  " ", "  padded  ", "a b",   "tab\there",         "// not a comment",
        "{", "}", "'single'",   "key 5", "\xc3\xa9t\xc3\xa9", std::string(16000, 's')};
    const std::vector<int> ints = {0, -1, 7, INT_MAX, INT_MIN};
    const std::vector<float> floats = {0.0f, -0.5f, 1.25f, 123456.5f, -FLT_MAX, 1e-6f};

    StringOutputStream out;
    Writer writer("  ", &out);
    ASSERT_TRUE(writer.WriteBlock("Values"));
    for (const std::string& s : strings)
    {
        ASSERT_TRUE(writer.WriteString("s", s)) << s;
        // The block opens straight after the string, so the `s` line becomes its header; reading
        // therefore takes the string first and enters the block second.
        ASSERT_TRUE(writer.BeginBlock());
        ASSERT_TRUE(writer.WriteInts("i", ints.data(), static_cast<int>(ints.size())));
        ASSERT_TRUE(writer.EndBlock());
    }
    ASSERT_TRUE(writer.WriteFloats("f", floats.data(), static_cast<int>(floats.size())));
    ASSERT_TRUE(writer.Close());

    MemoryInputStream in(out.GetText());
    Reader reader(&in);
    ASSERT_TRUE(reader.OpenBlock("Values"));
    for (const std::string& s : strings)
    {
        CString got;
        ASSERT_TRUE(reader.ReadString("s", got)) << s;
        EXPECT_EQ(got.str(), s);
        ASSERT_TRUE(reader.EnterBlock());
        std::vector<int> back(ints.size());
        EXPECT_TRUE(reader.ReadInts("i", back.data(), static_cast<int>(back.size())));
        EXPECT_EQ(back, ints);
        // Every entry uses the same keys, so the block has to be left before the next `s` can be
        // looked for behind it.
        ASSERT_TRUE(reader.LeaveBlock());
    }
    std::vector<float> back(floats.size());
    ASSERT_TRUE(reader.ReadFloats("f", back.data(), static_cast<int>(back.size())));
    // Half a unit of the sixth decimal is 5e-7. For -FLT_MAX, whose neighbouring floats are far
    // further apart than that, the tolerance amounts to an exact match.
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_NEAR(back[i], floats[i], 5e-7f) << i << ": six decimals";
    EXPECT_TRUE(reader.LeaveBlock());
}

TEST(BlockRoundTripTest, NumbersIgnoreTheUserLocale)
{
    CommaLocale comma;
    ASSERT_TRUE(comma.Active()) << "the build's de_DE.UTF-8 test locale is missing";
    char local[16];
    std::snprintf(local, sizeof local, "%.1f", 0.5);
    ASSERT_STREQ(local, "0,5") << "the locale really is active";

    StringOutputStream out;
    Writer writer("  ", &out);
    // Both values are exact in binary and in six decimals, so they can be compared with EXPECT_EQ
    // after the trip.
    const float pair[] = {-2.25f, 1e6f};
    ASSERT_TRUE(writer.WriteFloat("f", 1.5f));
    ASSERT_TRUE(writer.WriteFloats("pair", pair, 2));
    ASSERT_TRUE(writer.WriteInt("n", -1234567));
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(out.GetText(), "f 1.500000\npair -2.250000 1000000.000000\nn -1234567\n");

    // A parser that followed the active locale would read this as 2.5.
    MemoryInputStream in(out.GetText() + "comma 2,5\n");
    Reader reader(&in);
    float f = 0.0f;
    float back[2] = {};
    int n = 0;
    EXPECT_TRUE(reader.ReadFloat("f", f));
    EXPECT_EQ(f, 1.5f);
    EXPECT_TRUE(reader.ReadFloats("pair", back, 2));
    EXPECT_EQ(back[0], -2.25f);
    EXPECT_EQ(back[1], 1e6f);
    EXPECT_TRUE(reader.ReadInt("n", n));
    EXPECT_EQ(n, -1234567);
    EXPECT_TRUE(reader.ReadFloat("comma", f));
    EXPECT_EQ(f, 2.0f) << "a comma is no decimal separator in documents";
}

} // namespace
