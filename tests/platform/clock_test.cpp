/*
 * Checks that a scoped clock replaces the current one until its scope ends, and that the system
 * clock does not run backwards.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"

namespace
{

TEST(ClockTest, TestsCanReplaceTheClock)
{
    Platform::ManualClock manual(0xFFFFFFF0u);
    {
        Platform::ScopedClock scope(manual);
        EXPECT_EQ(Platform::TimeGetTime(), 0xFFFFFFF0u);
        manual.Advance(0x20);
        // Wraps like the system frame clock; differences stay right.
        EXPECT_EQ(Platform::TimeGetTime(), 0x10u);
        EXPECT_EQ(Platform::TimeGetTime() - 0xFFFFFFF0u, 0x20u);
    }
    EXPECT_EQ(&Platform::CurrentClock(), &Platform::SystemClock());
}

TEST(ClockTest, SystemClockIsMonotonic)
{
    const uint32_t a = Platform::SystemClock().Now();
    const uint32_t b = Platform::SystemClock().Now();
    // The subtraction is unsigned, so a step back of 1 would give 4294967295 and fail this check
    // too.
    EXPECT_LT(b - a, 1000u);
}

} // namespace
