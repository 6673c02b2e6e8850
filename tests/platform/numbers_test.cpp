/*
 * Checks number parsing and formatting against the C library, both with fixed tables and with a
 * long run of generated floats. Parsing has to match the library in its value and in the number of
 * characters used, but must ignore the current locale and stop at the end of the view. Integers
 * are clamped to the range of int instead of wrapping.
 */
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/c_locale.h"
#include "platform/numbers.h"

namespace
{

// Leading white space is skipped, trailing text is ignored, and text without a number gives 0.
TEST(NumbersTest, ParseDoubleFollowsAtof)
{
    struct Case
    {
        const char* text;
        double want;
    } cases[] = {
        {"1.5", 1.5},    {"  -2.25xyz", -2.25}, {"+3", 3.0}, {"", 0.0},      {"abc", 0.0},
        {"1e3", 1000.0}, {".5", 0.5},           {"7.", 7.0}, {"\t\n9", 9.0}, {"0x10", 16.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Platform::ParseDouble(c.text), c.want) << c.text;
    EXPECT_TRUE(std::isnan(Platform::ParseDouble("nan")));
    EXPECT_TRUE(std::isinf(Platform::ParseDouble("-inf")));
}

TEST(NumbersTest, ParseNeverReadsPastTheView)
{
    // The digits go on past both views, so a parser that looked for the terminating null would
    // return 12345.
    const char text[] = "12345";
    EXPECT_EQ(Platform::ParseInt(std::string_view(text, 2)), 12);
    EXPECT_DOUBLE_EQ(Platform::ParseDouble(std::string_view(text, 3)), 123.0);
}

TEST(NumbersTest, ParseIntSaturates)
{
    EXPECT_EQ(Platform::ParseInt("42"), 42);
    EXPECT_EQ(Platform::ParseInt(" -17 apples"), -17);
    EXPECT_EQ(Platform::ParseInt("3.9"), 3);
    EXPECT_EQ(Platform::ParseInt("x"), 0);
    // One above INT_MAX. The next text is too long even for 64 bits, so clamping has to survive an
    // overflow of the wider type as well.
    EXPECT_EQ(Platform::ParseInt("2147483648"), INT_MAX);
    EXPECT_EQ(Platform::ParseInt("99999999999999999999999"), INT_MAX);
    EXPECT_EQ(Platform::ParseInt("-2147483649"), INT_MIN);
}

TEST(NumbersTest, TryParseReportsWhatWasUsed)
{
    double d = 1.0;
    size_t used = 0;
    EXPECT_FALSE(Platform::TryParseDouble("  x", d, &used));
    // On failure not even the skipped blanks count as used. On success they do: one blank and
    // three characters make 4.
    EXPECT_EQ(used, 0u);
    EXPECT_TRUE(Platform::TryParseDouble(" 2.5 rest", d, &used));
    EXPECT_EQ(used, 4u);
    EXPECT_DOUBLE_EQ(d, 2.5);
    int i = 0;
    EXPECT_TRUE(Platform::TryParseInt("-8,", i, &used));
    EXPECT_EQ(i, -8);
    EXPECT_EQ(used, 2u);
}

// Document text is read without copying it first; the value and the length
// used must be strtod's and strtoll's, to the bit, for every shape of text.
TEST(NumbersTest, ParsingAgreesWithTheCLibraryToTheBit)
{
    std::vector<std::string> texts = {
        "0",
        "-0",
        "0.000000",
        "-0.000000",
        "1.5e",
        "2.5e+",
        "7e-3x",
        "1e400",
        "-1e400",
        "1e-400",
        "4.9e-324",
        "2.2250738585072014e-308",
        "00012.50",
        "-.5",
        ".5.5",
        "5.",
        "-",
        "-x",
        "0x1p3",
        "-0X10",
        "123456789012345678901234567890",
        "1.7976931348623157e308",
        "3.4028235677973366e38",
        "0.1000000000000000055511151231257827",
        "9007199254740993",
        "-2147483648",
        "2147483647",
        "-2147483649",
        "99999999999999999999",
        "1,5",
        "1.5f",
    };
    // Every way a float is written into documents, for many values.
    uint32_t bits = 0x3F800000u;
    for (int i = 0; i < 2000; ++i)
    {
        // Unsigned arithmetic wraps, so this gives the same spread of bit patterns on every run.
        // Patterns that are infinite or not a number are skipped below.
        bits = bits * 1664525u + 1013904223u;
        float f = 0.0f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f))
            continue;
        // The C library is the reference in its own C locale: the test runs
        // in a comma locale, which the code under test must not heed.
        const Platform::ScopedCLocale c;
        char text[400];
        std::snprintf(text, sizeof text, "%f", static_cast<double>(f));
        texts.push_back(text);
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
        texts.push_back(text);
    }
    for (const std::string& text : texts)
    {
        char* end = nullptr;
        const double expected = strtod_l(text.c_str(), &end, Platform::CLocale());
        double value = 0.0;
        // A start value that no text here would give, so a count left unwritten is noticed.
        size_t used = 99;
        EXPECT_EQ(Platform::TryParseDouble(text, value, &used), end != text.c_str()) << text;
        // Comparing bytes tells -0 from 0, which == would not.
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text;
        EXPECT_EQ(used, static_cast<size_t>(end - text.c_str())) << text;

        const long long whole = std::strtoll(text.c_str(), &end, 10);
        int integer = 0;
        EXPECT_EQ(Platform::TryParseInt(text, integer, &used), end != text.c_str()) << text;
        // strtoll has already clamped to 64 bits; this narrows its result to int in the same way.
        EXPECT_EQ(integer, whole > INT_MAX ? INT_MAX : whole < INT_MIN ? INT_MIN : whole) << text;
        EXPECT_EQ(used, static_cast<size_t>(end - text.c_str())) << text;
    }
}

TEST(NumbersTest, FormatMatchesPrintf)
{
    EXPECT_EQ(Platform::FormatFloat(0.001), "0.001000");
    EXPECT_EQ(Platform::FormatFloat(10000.0f), "10000.000000");
    EXPECT_EQ(Platform::FormatInt(-5), "-5");
}

} // namespace
