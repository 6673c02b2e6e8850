/*
 * Compares two packed colours channel by channel for tests and reports both in hexadecimal on
 * failure.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace TestSupport
{

// Each 8-bit channel of two 0xAARRGGBB colours within `tolerance`.
inline testing::AssertionResult ColourNear(uint32_t actual, uint32_t expected, int tolerance = 1)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        // Signed, so the difference may be negative. With tolerance 1, 0x80 against 0x81 passes
        // and 0x80 against 0x82 fails.
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
        {
            char text[64];
            std::snprintf(text, sizeof(text), "0x%08X, expected 0x%08X", actual, expected);
            return testing::AssertionFailure() << text;
        }
    }
    return testing::AssertionSuccess();
}

} // namespace TestSupport
