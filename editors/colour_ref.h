#pragma once

#include <cstdint>

#include "foundation/math/colour.h"

// The Windows-style colour value the editors' drawing rules are written in:
// 0x00BBGGRR, red in the low byte and no alpha. The system's own Colour is
// 0xAARRGGBB; these are the only conversions between the two.
using ColourRef = std::uint32_t;

constexpr ColourRef MakeColourRef(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return ColourRef{red} | ColourRef{green} << 8 | ColourRef{blue} << 16;
}

constexpr std::uint8_t ColourRefRed(ColourRef c)
{
    return static_cast<std::uint8_t>(c);
}
constexpr std::uint8_t ColourRefGreen(ColourRef c)
{
    return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t ColourRefBlue(ColourRef c)
{
    return static_cast<std::uint8_t>(c >> 16);
}

// Alpha is dropped.
constexpr ColourRef ToColourRef(const Colour& colour)
{
    return MakeColourRef(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
}

constexpr Colour FromColourRef(ColourRef c, std::uint8_t alpha = 0xFF)
{
    return Colour(ColourRefRed(c), ColourRefGreen(c), ColourRefBlue(c), alpha);
}

static_assert(ToColourRef(Colour(0x11223344u)) == 0x00443322u);
static_assert(FromColourRef(0x00C8C800u) == Colour(0x00, 0xC8, 0xC8));
