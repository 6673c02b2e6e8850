#include <climits>
#include <cmath>
#include <gtest/gtest.h>

#include "platform/numbers.h"

namespace
{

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
    EXPECT_EQ(Platform::ParseInt("2147483648"), INT_MAX);
    EXPECT_EQ(Platform::ParseInt("99999999999999999999999"), INT_MAX);
    EXPECT_EQ(Platform::ParseInt("-2147483649"), INT_MIN);
}

TEST(NumbersTest, TryParseReportsWhatWasUsed)
{
    double d = 1.0;
    size_t used = 0;
    EXPECT_FALSE(Platform::TryParseDouble("  x", d, &used));
    EXPECT_EQ(used, 0u);
    EXPECT_TRUE(Platform::TryParseDouble(" 2.5 rest", d, &used));
    EXPECT_EQ(used, 4u);
    EXPECT_DOUBLE_EQ(d, 2.5);
    int i = 0;
    EXPECT_TRUE(Platform::TryParseInt("-8,", i, &used));
    EXPECT_EQ(i, -8);
    EXPECT_EQ(used, 2u);
}

TEST(NumbersTest, FormatMatchesPrintf)
{
    EXPECT_EQ(Platform::FormatFloat(0.001), "0.001000");
    EXPECT_EQ(Platform::FormatFloat(10000.0f), "10000.000000");
    EXPECT_EQ(Platform::FormatInt(-5), "-5");
}

} // namespace
