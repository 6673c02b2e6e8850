#pragma once

#include "foundation/math/colour.h"
#include "foundation/math/quaternion.h"
#include "platform/export.h"

// Interpolators for the key-frame tracks: out = the value at fraction t
// between a (t = 0) and b (t = 1). `out` may be the same object as a or b.

// Each channel linearly in the unit range, clamped to [0, 1] and scaled back
// to 0..255 truncating towards zero (so halfway between 0 and 255 is 127).
// The keys themselves come back exactly: t = 0 gives a and t = 1 gives b.
FOUNDATION_API void InterpolateLinearColour(Colour& out, const Colour& a, const Colour& b, float t);

// InterpolateLinearColour for one pair of colours, worked out once for many
// fractions (the particles between two keys of a track): the same bytes at
// every fraction. InterpolateLinearColour blends through it.
class LinearColourBlend
{
public:
    LinearColourBlend(const Colour& a, const Colour& b)
    {
        // Alpha, red, green, blue: the bytes of 0xAARRGGBB from the top.
        const std::uint8_t from[4] = {a.a, a.r, a.g, a.b};
        const std::uint8_t to[4] = {b.a, b.r, b.g, b.b};
        for (int i = 0; i < 4; ++i)
        {
            from_[i] = from[i] * kChannelToUnit;
            span_[i] = to[i] * kChannelToUnit - from_[i];
            const auto shift = static_cast<std::uint8_t>(24 - 8 * i);
            if (span_[i] != 0)
                changing_[changes_++] = {static_cast<std::uint8_t>(i), shift};
            else
                steady_ |= std::uint32_t{Channel(i, 0.0f)} << shift;
        }
    }

    Colour At(float t) const { return Colour(ArgbAt(t)); }
    // The same as 0xAARRGGBB.
    std::uint32_t ArgbAt(float t) const
    {
        // A channel the same in both colours is a + 0·t, which is a for
        // every finite t: it keeps its value at 0, and only the others are
        // worked out.
        if (t - t != 0.0f)
            return AllAt(t).GetValue();
        std::uint32_t argb = steady_;
        for (int k = 0; k < changes_; ++k)
            argb |= std::uint32_t{Channel(changing_[k].index, t)} << changing_[k].shift;
        return argb;
    }

private:
    // The float nearest 1/255 is slightly above it, so every channel c maps
    // to a unit value whose product with 255 is a hair above c and
    // truncates back to c. The blend runs in double: in float,
    // fa + (fb − fa)·1 can land just below fb and truncate to one less, and
    // a key would not give back its own colour.
    static constexpr double kChannelToUnit = 0.003921569f;

    std::uint8_t Channel(int i, float t) const
    {
        double v = from_[i] + span_[i] * t;
        // Written so that a NaN fraction lands on 0 instead of reaching the
        // integer conversion, where it would be undefined.
        v = v > 0 ? v : 0.0;
        v = v < 1 ? v : 1.0;
        return static_cast<std::uint8_t>(v * 255);
    }

    Colour AllAt(float t) const
    {
        Colour out;
        out.a = Channel(0, t);
        out.r = Channel(1, t);
        out.g = Channel(2, t);
        out.b = Channel(3, t);
        return out;
    }

    struct Change
    {
        std::uint8_t index;
        std::uint8_t shift;
    };

    // Alpha, red, green, blue in the unit range, and b's less a's; the
    // channels where that is not 0, and the others at 0 in place.
    double from_[4];
    double span_[4];
    Change changing_[4] = {};
    int changes_ = 0;
    std::uint32_t steady_ = 0;
};

// Spherical interpolation along the shorter arc (b is negated when a·b < 0);
// nearly equal rotations are blended linearly. The result is not
// renormalised.
FOUNDATION_API void InterpolateSlerpQuaternion(Quaternion& out, const Quaternion& a,
                                               const Quaternion& b, float t);
