/*
 * Checks the exact text Writer produces, and what it refuses to write. Entries go into a
 * StringOutputStream and the whole text is compared, which pins down indent, spacing, number
 * format and line ends. An entry's line stays open after it is written, so that values can be
 * appended or a block begun under it; the next entry, a brace or Close ends it. A refused write
 * must return false and leave the text untouched, which a table of cases checks. The last test
 * uses a stream that starts to fail midway.
 */
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "persistence/blocktext/line_limit.h"
#include "persistence/blocktext/string_output_stream.h"
#include "persistence/blocktext/writer.h"
#include "platform/c_locale.h"

namespace
{

using ABlockCreator::StringOutputStream;
using ABlockCreator::Writer;

TEST(BlockWriterTest, WritesTheFiveLineBlock)
{
    StringOutputStream out;
    Writer writer("  ", &out);
    EXPECT_TRUE(writer.WriteBlock("A"));
    EXPECT_TRUE(writer.WriteString("k", "v"));
    EXPECT_TRUE(writer.WriteInt("n", 3));
    EXPECT_TRUE(writer.EndBlock());
    // The closing brace brings its own line feed, so the text is complete here without Close.
    EXPECT_EQ(out.GetText(), "A\n{\n  k \"v\"\n  n 3\n}\n");
}

// Numbers go out as printf's " %f" and " %d" give them in the C locale, to
// the byte: halfway cases, the ends of the float range, signed zero, values
// that are no numbers, and a spread of bit patterns.
TEST(BlockWriterTest, NumbersAreWrittenAsPrintfWritesThem)
{
    // 1/128 is 0.0078125 and 3/128 is 0.0234375, both exact halves at the sixth decimal: rounding
    // to even gives 0.007812 and 0.023438. FLT_TRUE_MIN comes out as 0.000000, and 16777217 is
    // already 16777216 as a float.
    std::vector<float> floats = {0.0f,
                                 -0.0f,
                                 1.0f / 128,
                                 -3.0f / 128,
                                 0.0000005f,
                                 2.5e-7f,
                                 0.5f,
                                 1.0000005f,
                                 FLT_MAX,
                                 -FLT_MAX,
                                 FLT_MIN,
                                 FLT_TRUE_MIN,
                                 123456.789f,
                                 16777217.0f,
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(),
                                 -std::numeric_limits<float>::quiet_NaN()};
    // Steps of 1/1024 with nothing, one or two halves of the last decimal added, to land on and
    // around rounding borders.
    for (int k = 0; k < 256; ++k)
        floats.push_back(static_cast<float>(k) / 1024.0f + 0.0000005f * static_cast<float>(k % 3));
    uint32_t bits = 12345u;
    for (int i = 0; i < 4000; ++i)
    {
        // Unsigned arithmetic wraps modulo 2^32, so the fixed start value gives the same sequence
        // on every run.
        bits = bits * 1664525u + 1013904223u;
        float f = 0.0f;
        // Copying the bytes turns the pattern into a float without breaking the aliasing rules.
        std::memcpy(&f, &bits, sizeof f);
        floats.push_back(f);
    }
    const std::vector<int> ints = {0, -1, 1, INT_MAX, INT_MIN, 1000000, -99};

    StringOutputStream out;
    Writer writer(nullptr, &out);
    for (float f : floats)
        ASSERT_TRUE(writer.WriteFloat("f", f));
    ASSERT_TRUE(writer.WriteInts("i", ints.data(), static_cast<int>(ints.size())));
    // The ints are the last entry, and their line has no line feed until Close; hence the "\n"
    // added to the expected text.
    writer.Close();

    // printf is the reference in its own C locale: the test runs in a comma
    // locale, which the writer must not heed.
    const Platform::ScopedCLocale c;
    std::string expected;
    // The longest number is -FLT_MAX, with a sign, 39 digits, the point and six decimals, so 400
    // characters are ample.
    char text[400];
    for (float f : floats)
    {
        std::snprintf(text, sizeof text, "f %f\n", static_cast<double>(f));
        expected += text;
    }
    expected += "i";
    for (int i : ints)
    {
        std::snprintf(text, sizeof text, " %d", i);
        expected += text;
    }
    EXPECT_EQ(out.GetText(), expected + "\n");
}

TEST(BlockWriterTest, WritesNestedBlocksValuesAndIndent)
{
    StringOutputStream out;
    Writer writer("  ", &out);
    const float list[] = {1.0f, -2.5f, 1e7f};
    const int ints[] = {-7, 0, 2147483647};
    EXPECT_TRUE(writer.WriteBlock("Outer"));
    EXPECT_TRUE(writer.WriteString("key", "text"));
    // Appended values go on the line of `key`, each after one space.
    EXPECT_TRUE(writer.AppendInt(3));
    EXPECT_TRUE(writer.AppendFloat(1.5f));
    // A string entry can head a block as well: its line is kept and the brace goes below it.
    EXPECT_TRUE(writer.WriteString("Inner", "name"));
    EXPECT_TRUE(writer.BeginBlock());
    // The depth counts open blocks, here Outer and Inner, so the entries that follow are indented
    // by 2 x 2 spaces.
    EXPECT_EQ(writer.GetDepth(), 2);
    EXPECT_TRUE(writer.WriteFloats("list", list, 3));
    EXPECT_TRUE(writer.WriteInts("ints", ints, 3));
    EXPECT_TRUE(writer.WriteName("bare"));
    // Less than half of the last decimal, so the value is written as zero and cannot be recovered
    // by reading.
    EXPECT_TRUE(writer.WriteFloat("small", 0.0000004f));
    EXPECT_TRUE(writer.EndBlock());
    EXPECT_TRUE(writer.WriteString("empty", ""));
    EXPECT_TRUE(writer.EndBlock());
    EXPECT_EQ(out.GetText(), "Outer\n"
                             "{\n"
                             "  key \"text\" 3 1.500000\n"
                             "  Inner \"name\"\n"
                             "  {\n"
                             "    list 1.000000 -2.500000 10000000.000000\n"
                             "    ints -7 0 2147483647\n"
                             "    bare\n"
                             "    small 0.000000\n"
                             "  }\n"
                             "  empty \"\"\n"
                             "}\n");
}

TEST(BlockWriterTest, NoIndentAndCloseEndsEverything)
{
    // A null indent and an empty one must give the same text.
    for (const char* indent : {static_cast<const char*>(nullptr), ""})
    {
        StringOutputStream out;
        Writer writer(indent, &out);
        EXPECT_TRUE(writer.WriteBlock("A"));
        EXPECT_TRUE(writer.WriteBlock("B"));
        EXPECT_TRUE(writer.WriteInt("n", 1));
        // One Close ends the line of `n`, writes a brace for B and one for A, closes the stream
        // and lets go of it, so the calls after it have nothing to work on.
        EXPECT_TRUE(writer.Close());
        EXPECT_FALSE(out.IsOpen());
        EXPECT_FALSE(writer.IsAttached());
        EXPECT_EQ(out.GetText(), "A\n{\nB\n{\nn 1\n}\n}\n");
        EXPECT_FALSE(writer.Close()) << "nothing left to close";
        EXPECT_FALSE(writer.WriteInt("n", 2));
    }
}

TEST(BlockWriterTest, CloseEndsTheLastLineOfTopLevelEntries)
{
    StringOutputStream out;
    Writer writer("  ", &out);
    EXPECT_TRUE(writer.WriteString("kind", "texture"));
    EXPECT_TRUE(writer.WriteInt("subblend", 1));
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(out.GetText(), "kind \"texture\"\nsubblend 1\n");
}

TEST(BlockWriterTest, AttachKeepsOnlyOpenStreamsAndClosesThePreviousOne)
{
    StringOutputStream first;
    StringOutputStream closed;
    closed.Close();
    Writer writer("  ");
    EXPECT_FALSE(writer.WriteName("x")) << "no stream yet";
    EXPECT_FALSE(writer.Attach(&closed));
    EXPECT_FALSE(writer.Attach(nullptr));
    ASSERT_TRUE(writer.Attach(&first));
    EXPECT_TRUE(writer.WriteBlock("A"));

    StringOutputStream second;
    // Attaching a new stream finishes the old document the way Close does. The depth is back to 0,
    // so the next entry is not indented.
    ASSERT_TRUE(writer.Attach(&second));
    EXPECT_EQ(first.GetText(), "A\n{\n}\n") << "the first document is finished";
    EXPECT_FALSE(first.IsOpen());
    EXPECT_EQ(writer.GetDepth(), 0);
    EXPECT_TRUE(writer.WriteInt("n", 1));
    // No line feed yet: the line is still open for more values.
    EXPECT_EQ(second.GetText(), "n 1");
}

// Every refused write returns false and leaves the output exactly as it was,
// so a saver can stop and name what could not be written.
TEST(BlockWriterTest, RefusesWritesThatCouldNotBeReadBack)
{
    // Fills a whole line by itself, so an indent, a key or quotes take it over the limit.
    const std::string longest(ABlockCreator::kMaxLineLength, 'x');
    const int three[] = {1, 2, 3};
    // `setUp` brings a new writer into the state the case needs, and `write` is the one call that
    // must be refused.
    struct Case
    {
        const char* what;
        std::function<void(Writer&)> setUp;
        std::function<bool(Writer&)> write;
    } cases[] = {
        {"AppendInt after BeginBlock", [](Writer& w) { w.WriteBlock("A"); },
         [](Writer& w)
         {
             // The brace has ended the line of A, so there is no entry to append to.
             return w.AppendInt(1);
         }},
        {"AppendString after EndBlock",
         [](Writer& w)
         {
             w.WriteBlock("A");
             w.EndBlock();
         },
         [](Writer& w)
         {
             return w.AppendString("x");
         }},
        {"AppendFloat with nothing written", [](Writer&) {},
         [](Writer& w)
         {
             return w.AppendFloat(1.0f);
         }},
        {"BeginBlock without a name", [](Writer&) {},
         [](Writer& w)
         {
             return w.BeginBlock();
         }},
        {"BeginBlock twice", [](Writer& w) { w.WriteBlock("A"); },
         [](Writer& w)
         {
             // The second brace would have no name line of its own.
             return w.BeginBlock();
         }},
        {"EndBlock with no open block", [](Writer& w) { w.WriteInt("n", 1); },
         [](Writer& w)
         {
             return w.EndBlock();
         }},
        {"quote in a string", [](Writer&) {},
         [](Writer& w)
         {
             // The reader would take the inner quote as the end and return just a.
             return w.WriteString("name", "a\"b");
         }},
        {"line feed in a string", [](Writer&) {},
         [](Writer& w)
         {
             // The brace would stand on a line of its own and close a block when read.
             return w.WriteString("name", "a\n}\nb");
         }},
        {"carriage return in a string", [](Writer&) {},
         [](Writer& w)
         {
             return w.WriteString("name", "a\rb");
         }},
        {"NUL in a string", [](Writer&) {},
         [](Writer& w)
         {
             // The length is given because a view made from the bare literal would stop at the
             // NUL.
             return w.WriteString("name", std::string_view("a\0b", 3));
         }},
        {"quote in an appended string", [](Writer& w) { w.WriteName("name"); },
         [](Writer& w)
         {
             return w.AppendString("\"");
         }},
        {"empty key", [](Writer&) {},
         [](Writer& w)
         {
             return w.WriteInt("", 1);
         }},
        {"key with a space", [](Writer&) {},
         [](Writer& w)
         {
             // The reader would see b as the start of the value.
             return w.WriteInt("a b", 1);
         }},
        {"key with a line feed", [](Writer&) {},
         [](Writer& w)
         {
             return w.WriteName("a\nb");
         }},
        {"key that is a brace", [](Writer&) {},
         [](Writer& w)
         {
             return w.WriteBlock("{");
         }},
        {"key that closes a block", [](Writer& w) { w.WriteBlock("A"); },
         [](Writer& w)
         {
             return w.WriteName("}");
         }},
        {"key that is a comment", [](Writer&) {},
         [](Writer& w)
         {
             // Comment lines are skipped on reading, so the entry would be lost.
             return w.WriteInt("//n", 1);
         }},
        {"negative count", [](Writer&) {},
         [](Writer& w)
         {
             return w.WriteInts("n", nullptr, -1);
         }},
        {"missing values", [](Writer&) {},
         [](Writer& w)
         {
             return w.WriteInts("n", nullptr, 2);
         }},
        {"string beyond the line limit", [](Writer&) {},
         [&](Writer& w)
         {
             return w.WriteString("k", longest);
         }},
        {"name beyond the line limit", [](Writer& w) { w.WriteBlock("A"); },
         [&](Writer& w)
         {
             return w.WriteName(longest);
         }},
        {"value pushing the line past the limit",
         [&](Writer& w) { w.WriteName(std::string(ABlockCreator::kMaxLineLength - 2, 'k')); },
         [](Writer& w)
         {
             // The name leaves 2 characters and " 10" needs 3; a single digit would still have
             // fitted.
             return w.AppendInt(10);
         }},
        {"values pushing the line past the limit",
         [&](Writer& w) { w.WriteName(std::string(ABlockCreator::kMaxLineLength - 5, 'k')); },
         [&](Writer& w)
         {
             // The name leaves 5 characters and " 1 2 3" needs 6. The first two values would fit,
             // but the list is written whole or not at all.
             return w.AppendInts(three, 3);
         }},
    };
    for (const Case& c : cases)
    {
        StringOutputStream out;
        Writer writer("  ", &out);
        c.setUp(writer);
        const std::string before = out.GetText();
        EXPECT_FALSE(c.write(writer)) << c.what;
        EXPECT_EQ(out.GetText(), before) << c.what;
    }
}

TEST(BlockWriterTest, ALineOfTheLimitIsWritten)
{
    StringOutputStream out;
    Writer writer("  ", &out);
    ASSERT_TRUE(writer.WriteBlock("A"));
    // Indent (2) + key (1) + " \"\"" (3) + text = the longest line.
    const std::string text(ABlockCreator::kMaxLineLength - 6, 'x');
    EXPECT_TRUE(writer.WriteString("k", text));
    // The line is full, so even " 1" is refused, while the closing brace after it starts a new
    // line and goes through.
    EXPECT_FALSE(writer.AppendInt(1));
    EXPECT_TRUE(writer.EndBlock());
    EXPECT_EQ(out.GetText(), "A\n{\n  k \"" + text + "\"\n}\n");
}

TEST(BlockWriterTest, AStreamThatFailsStopsClose)
{
    // Accepts two writes (each operation hands over one piece of text), then
    // fails every one: Close must give up, not loop.
    struct FailingStream : ABlockCreator::OutputStream
    {
        // The name and the brace use up both writes, so the int is the first call to fail.
        int left = 2;
        // Stays true after the failures, so Close cannot count on the stream reporting itself
        // closed to end its loop over the open blocks.
        bool IsOpen() const override { return true; }
        bool Write(std::string_view) override { return left-- > 0; }
        void Close() override {}
    } stream;
    Writer writer("  ", &stream);
    EXPECT_TRUE(writer.WriteName("A"));
    EXPECT_TRUE(writer.BeginBlock());
    EXPECT_FALSE(writer.WriteInt("n", 1));
    EXPECT_FALSE(writer.Close());
    // The writer lets go of the stream even when Close could not finish the document.
    EXPECT_FALSE(writer.IsAttached());
}

} // namespace
