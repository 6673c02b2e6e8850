/*
 * Holds a colour as four separate bytes that can also be read or written as one packed 0xAARRGGBB
 * number. SetValue splits the number into the fields and GetValue joins them again, so the two are
 * exact inverses. The named colours go through the packed constructor, and the assertions at the
 * end check the layout and channel order at compile time.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "platform/export.h"

// A 32-bit colour: four bytes in memory order blue, green, red, alpha, which
// read as one little-endian 32-bit value is 0xAARRGGBB - the colour layout
// of the graphics device and of the vertex formats. Default construction
// gives 0x00000000.
struct FOUNDATION_API Colour
{
    // The declaration order is the memory order, so moving a field would change the bytes that the
    // assertions below check.
    std::uint8_t b = 0;
    std::uint8_t g = 0;
    std::uint8_t r = 0;
    std::uint8_t a = 0;

    constexpr Colour() = default;
    // Explicit, so a plain integer never turns into a colour unnoticed.
    constexpr explicit Colour(std::uint32_t argb) { SetValue(argb); }
    // Arguments run red, green, blue although storage starts at blue; leaving out alpha gives an
    // opaque colour.
    constexpr Colour(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                     std::uint8_t alpha = 0xFF)
        : b(blue), g(green), r(red), a(alpha)
    {
    }

    // The 0xAARRGGBB value.
    constexpr std::uint32_t GetValue() const
    {
        // Each byte is widened to unsigned 32 bits first; otherwise it would promote to signed
        // int, and an alpha of 0x80 or more would reach the sign bit.
        return std::uint32_t{a} << 24 | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 |
               std::uint32_t{b};
    }
    constexpr void SetValue(std::uint32_t argb)
    {
        // The cast keeps the low eight bits: for 0x78123456, argb >> 16 is 0x7812 and red becomes
        // 0x12.
        a = static_cast<std::uint8_t>(argb >> 24);
        r = static_cast<std::uint8_t>(argb >> 16);
        g = static_cast<std::uint8_t>(argb >> 8);
        b = static_cast<std::uint8_t>(argb);
    }

    constexpr std::uint8_t GetAlpha() const { return a; }
    constexpr std::uint8_t GetRed() const { return r; }
    constexpr std::uint8_t GetGreen() const { return g; }
    constexpr std::uint8_t GetBlue() const { return b; }
    constexpr void SetAlpha(std::uint8_t v) { a = v; }
    constexpr void SetRed(std::uint8_t v) { r = v; }
    constexpr void SetGreen(std::uint8_t v) { g = v; }
    constexpr void SetBlue(std::uint8_t v) { b = v; }

    constexpr bool operator==(const Colour&) const = default;

    // Only declared here, because Colour is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Colour White;
    static const Colour Black;
    static const Colour Red;
    static const Colour Green;
    static const Colour Blue;
    static const Colour Cyan;
    static const Colour Magenta;
    static const Colour Yellow;
    static const Colour Orange;
    static const Colour LightGrey;
    static const Colour Grey;
    static const Colour DarkGrey;
    static const Colour None;
};

inline constexpr Colour Colour::White{0xFFFFFFFFu};
inline constexpr Colour Colour::Black{0xFF000000u};
inline constexpr Colour Colour::Red{0xFFFF0000u};
inline constexpr Colour Colour::Green{0xFF00FF00u};
inline constexpr Colour Colour::Blue{0xFF0000FFu};
inline constexpr Colour Colour::Cyan{0xFF00FFFFu};
inline constexpr Colour Colour::Magenta{0xFFFF00FFu};
inline constexpr Colour Colour::Yellow{0xFFFFFF00u};
inline constexpr Colour Colour::Orange{0xFFFF8000u};
inline constexpr Colour Colour::LightGrey{0xFFC0C0C0u};
inline constexpr Colour Colour::Grey{0xFF808080u};
inline constexpr Colour Colour::DarkGrey{0xFF404040u};
// Equal to a default Colour; differs from Black only in alpha.
inline constexpr Colour Colour::None{0x00000000u};

// The byte order above only reads as 0xAARRGGBB on a little-endian machine.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(Colour) == 4 && alignof(Colour) == 1 && std::is_standard_layout_v<Colour> &&
              std::is_trivially_copyable_v<Colour>);
static_assert(std::bit_cast<std::uint32_t>(Colour(0x12, 0x34, 0x56, 0x78)) == 0x78123456u,
              "stored blue, green, red, alpha");
static_assert(Colour::Orange.GetRed() == 0xFF && Colour::Orange.GetGreen() == 0x80 &&
              Colour::Orange.GetBlue() == 0 && Colour::Orange.GetAlpha() == 0xFF);
