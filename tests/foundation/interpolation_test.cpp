#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

#include "foundation/math/colour.h"
#include "foundation/math/interpolation.h"
#include "foundation/math/quaternion.h"

// Failures show colours as 0xAARRGGBB rather than as raw bytes.
void PrintTo(const Colour& c, std::ostream* os)
{
    *os << "0x" << std::hex << c.GetValue() << std::dec;
}

namespace
{

TEST(InterpolateLinearColour, KeysComeBackExactlyForEveryChannelPair)
{
    // Each pair sits in every channel, in both directions.
    for (int p = 0; p < 256; ++p)
        for (int q = 0; q < 256; ++q)
        {
            const auto u = static_cast<std::uint8_t>(p);
            const auto v = static_cast<std::uint8_t>(q);
            const Colour a(u, v, u, v);
            const Colour b(v, u, v, u);
            Colour out;
            InterpolateLinearColour(out, a, b, 0);
            ASSERT_EQ(out, a) << p << " " << q;
            InterpolateLinearColour(out, a, b, 1);
            ASSERT_EQ(out, b) << p << " " << q;
        }
}

TEST(InterpolateLinearColour, Table)
{
    struct Case
    {
        std::uint32_t a, b;
        float t;
        std::uint32_t expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        // Truncated, never rounded.
        {0x00000000, 0xFFFFFFFF, 0.5f, 0x7F7F7F7F},
        {0xFFFFFFFF, 0x00000000, 0.5f, 0x7F7F7F7F},
        {0x00000000, 0xFFFFFFFF, 0.25f, 0x3F3F3F3F},
        // Channels blend independently and keep their places.
        {0x10203040, 0x30609000, 0.5f, 0x20406020},
        {0xFF000080, 0x00FF8000, 0.5f, 0x7F7F4040},
        // Outside [0, 1] the channels clamp to their end values.
        {0xFF00FF00, 0x00FF00FF, -1, 0xFF00FF00},
        {0xFF00FF00, 0x00FF00FF, 2, 0x00FF00FF},
        {0x00000000, 0xFFFFFFFF, -0.5f, 0x00000000},
        {0x00000000, 0xFFFFFFFF, 1.5f, 0xFFFFFFFF},
        // A broken fraction gives a defined colour.
        {0x80808080, 0xFFFFFFFF, nan, 0x00000000},
    };
    for (const Case& c : cases)
    {
        Colour out(0x12345678u);
        InterpolateLinearColour(out, Colour(c.a), Colour(c.b), c.t);
        EXPECT_EQ(out.GetValue(), c.expected) << std::hex << c.a << " " << c.b << " " << c.t;
        // The result may overwrite an input.
        Colour a(c.a);
        InterpolateLinearColour(a, a, Colour(c.b), c.t);
        EXPECT_EQ(a.GetValue(), c.expected);
    }
}

// The blend of one channel as it was first written, each call on its own:
// the prepared blend must give the same byte.
std::uint8_t BlendChannelAsWritten(std::uint8_t a, std::uint8_t b, float t)
{
    constexpr double channelToUnit = 0.003921569f;
    const double fa = a * channelToUnit;
    const double fb = b * channelToUnit;
    double v = fa + (fb - fa) * t;
    if (!(v > 0))
        v = 0;
    else if (v > 1)
        v = 1;
    return static_cast<std::uint8_t>(v * 255);
}

TEST(LinearColourBlend, GivesTheBytesOfTheBlendAsWrittenForEveryChannelPair)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float denormal = std::numeric_limits<float>::denorm_min();
    std::vector<float> fractions = {0.0f,
                                    -0.0f,
                                    1.0f,
                                    0.5f,
                                    denormal,
                                    std::nextafter(1.0f, 0.0f),
                                    std::nextafter(0.5f, 0.0f),
                                    std::nextafter(0.5f, 1.0f),
                                    1e-30f,
                                    -1e-30f,
                                    -1.0f,
                                    2.0f,
                                    3.0e38f,
                                    -3.0e38f,
                                    inf,
                                    -inf,
                                    nan};
    // Fractions a track gives between two keys, the neighbours of the
    // steps of a blend across the whole range (k / 255), and fractions of
    // any size (a channel that stays keeps its value at every finite one).
    std::mt19937 pick(255);
    for (int i = 0; i < 16; ++i)
        fractions.push_back(std::uniform_real_distribution<float>(0, 1)(pick));
    for (int k = 1; k < 255; k += 29)
    {
        const float step = static_cast<float>(k) / 255.0f;
        fractions.push_back(std::nextafter(step, 0.0f));
        fractions.push_back(step);
        fractions.push_back(std::nextafter(step, 1.0f));
    }
    for (int i = 0; i < 8; ++i)
        fractions.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(pick())));
    for (int p = 0; p < 256; ++p)
        for (int q = 0; q < 256; ++q)
        {
            const auto u = static_cast<std::uint8_t>(p);
            const auto v = static_cast<std::uint8_t>(q);
            // Every channel both ways, next to channels that stay (u, u)
            // and ones that change the other way.
            const Colour a(u, v, u, u);
            const Colour b(v, u, u, v);
            const LinearColourBlend blend(a, b);
            for (float t : fractions)
            {
                const Colour expected(
                    BlendChannelAsWritten(u, v, t), BlendChannelAsWritten(v, u, t),
                    BlendChannelAsWritten(u, u, t), BlendChannelAsWritten(u, v, t));
                ASSERT_EQ(blend.At(t), expected) << p << " " << q << " at " << t;
                ASSERT_EQ(blend.ArgbAt(t), expected.GetValue()) << p << " " << q << " at " << t;
                Colour out;
                InterpolateLinearColour(out, a, b, t);
                ASSERT_EQ(out, expected) << p << " " << q << " at " << t;
            }
        }
}

void ExpectNear(const Quaternion& actual, const Quaternion& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
}

const float kFractions[] = {0, 0.1f, 0.25f, 0.5f, 0.7f, 0.9f, 1};

TEST(InterpolateSlerpQuaternion, EqualAndOppositeInputsGiveTheFirst)
{
    const Quaternion inputs[] = {Quaternion::Identity,
                                 Normalise(Quaternion{0.3f, -0.5f, 0.1f, 0.8f}),
                                 Normalise(Quaternion{-0.9f, 0.2f, 0.3f, -0.1f})};
    for (const Quaternion& a : inputs)
        for (float t : kFractions)
        {
            Quaternion out;
            InterpolateSlerpQuaternion(out, a, a, t);
            EXPECT_EQ(out, a);
            InterpolateSlerpQuaternion(out, a, a, 3.5f);
            EXPECT_EQ(out, a);
            // The negation is the same rotation: the shorter arc has length 0.
            InterpolateSlerpQuaternion(out, a, -a, t);
            ExpectNear(out, a);
        }
}

TEST(InterpolateSlerpQuaternion, ArcAndLinearBranches)
{
    const float s45 = std::sqrt(0.5f);
    const Quaternion quarterZ{0, 0, s45, s45}; // 90 degrees about Z
    const float quarterTurn = std::acos(0.0f);
    for (float t : kFractions)
    {
        // Along the arc the angle grows linearly with t and the length stays 1.
        const float angle = t * quarterTurn;
        Quaternion out;
        InterpolateSlerpQuaternion(out, Quaternion::Identity, quarterZ, t);
        EXPECT_NEAR(out.z, std::sin(angle * 0.5f), 1e-6f) << t;
        EXPECT_NEAR(out.w, std::cos(angle * 0.5f), 1e-6f) << t;
        EXPECT_EQ(out.x, 0);
        EXPECT_EQ(out.y, 0);
        // The far side of the sphere is taken the short way.
        Quaternion viaNegation;
        InterpolateSlerpQuaternion(viaNegation, Quaternion::Identity, -quarterZ, t);
        ExpectNear(viaNegation, out);
    }
    Quaternion halfway;
    InterpolateSlerpQuaternion(halfway, Quaternion::Identity, quarterZ, 0.5f);
    const float eighthTurn = quarterTurn * 0.5f;
    ExpectNear(halfway, {0, 0, std::sin(eighthTurn * 0.5f), std::cos(eighthTurn * 0.5f)});

    // Rotations 0.01 rad apart are blended linearly, not renormalised.
    const Quaternion near{0, 0, std::sin(0.005f), std::cos(0.005f)};
    for (float t : kFractions)
    {
        Quaternion out;
        InterpolateSlerpQuaternion(out, Quaternion::Identity, near, t);
        EXPECT_EQ(out, Quaternion::Identity * (1 - t) + near * t) << t;
    }
    // The result may overwrite an input.
    Quaternion a = Quaternion::Identity;
    InterpolateSlerpQuaternion(a, a, quarterZ, 0.5f);
    EXPECT_EQ(a, halfway);
}

} // namespace
