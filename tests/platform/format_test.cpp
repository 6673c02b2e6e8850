/*
 * Checks that Platform::Format returns long output whole, and that formatting and parsing keep the
 * decimal point under a locale that uses a comma.
 */
#include <cstdio>
#include <gtest/gtest.h>

#include "platform/format.h"
#include "platform/numbers.h"
#include "tests/support/comma_locale.h"

namespace
{

TEST(FormatTest, LongOutputIsComplete)
{
    const std::string big(100000, 'x');
    const std::string out = Platform::Format("[%s]", big.c_str());
    // Stops here if output was cut, before front and back are read; the 2 is for the brackets.
    ASSERT_EQ(out.size(), big.size() + 2);
    EXPECT_EQ(out.front(), '[');
    EXPECT_EQ(out.back(), ']');
}

TEST(FormatTest, NumbersIgnoreTheUserLocale)
{
    CommaLocale comma;
    ASSERT_TRUE(comma.Active()) << "the build's de_DE.UTF-8 test locale is missing";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", 0.5);
    ASSERT_STREQ(buffer, "0,5") << "the locale really is active";
    EXPECT_EQ(Platform::Format("%f", 0.5), "0.500000");
    EXPECT_EQ(Platform::FormatFloat(-1.25), "-1.250000");
    EXPECT_DOUBLE_EQ(Platform::ParseDouble("2.5"), 2.5);
}

} // namespace
