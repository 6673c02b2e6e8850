#pragma once

#include <bit>
#include <cmath>
#include <limits>

#include "foundation/math/interpolation.h"
#include "foundation/tracks/key_frame.h"

// Colour's bytes are 0xAARRGGBB read little-endian.
static_assert(std::endian::native == std::endian::little);

// A track's standard interpolator for one pair of keys, with what every
// time between them shares worked out when the pair is found: the same
// values as the interpolator. Tracks of other types, or with other
// interpolators, are read through their interpolator.
template <typename T>
struct PreparedPair
{
    static constexpr bool kExists = false;
    void Prepare(const T&, const T&) {}
    T At(float) const { return T{}; }
};

// InterpolateLinearFloat.
template <>
struct PreparedPair<float>
{
    static constexpr bool kExists = true;
    void Prepare(float a, float b)
    {
        a_ = a;
        b_ = b;
        span_ = b - a;
    }
    float At(float t) const { return t == 1.0f ? b_ : a_ + span_ * t; }

    float a_ = 0.0f;
    float b_ = 0.0f;
    float span_ = 0.0f;
};

// InterpolateLinearColour.
template <>
struct PreparedPair<Colour>
{
    static constexpr bool kExists = true;
    void Prepare(const Colour& a, const Colour& b) { blend_ = LinearColourBlend(a, b); }
    // Colour(argb) by its bytes, which a compiler keeps in one register.
    Colour At(float t) const { return std::bit_cast<Colour>(blend_.ArgbAt(t)); }

    LinearColourBlend blend_{Colour(), Colour()};
};

// Reads one track at a run of times, giving exactly what KeyFrame::GetValue
// gives, for a loop over particles in emission order, whose times mostly
// fall between the same two keys as the previous particle's, or are the
// same time.
//
// GetValue's binary search takes the same path for every time of an
// interval; the reader keeps the interval of the last search and, for a
// time inside it, goes straight to the pair of keys the search would find.
// The track must not change while a reader is in use.
//
// Everything the reader keeps is its own (the search and the interpolator
// work on copies and give their results back), so a compiler sees that a
// reader in a loop is untouched by what the loop writes through pointers,
// and does not read it again after every vertex.
template <typename T>
class TrackReader
{
public:
    // `fallback` is the value where the track gives none.
    TrackReader(const KeyFrame<T>& track, const T& fallback)
        : interpolate_(track.GetInterpolator()),
          prepared_(IsStandard(interpolate_)),
          fallback_(fallback),
          value_(fallback)
    {
        track.Rebuild();
        // Without an interpolator there is no value anywhere.
        keys_ = interpolate_ ? track.GetKeyArray() : nullptr;
        count_ = keys_ ? track.GetKeyCount() : 0;
    }

    // The value at a time already wrapped into [0, 1]
    // (KeyFrame<T>::WrapTime).
    T At(float time)
    {
        // NaN at first, equal to no time.
        if (time == time_)
            return value_;
        time_ = time;
        if (!(time >= low_ && time <= high_) && !Find(time))
            return value_ = fallback_;
        // GetValue's fraction. A span of 1 (keys at 0 and 1, as most
        // tracks have) divides by 1, which changes nothing.
        const float d = time - start_;
        const float f = span_ == 1.0f ? d : span_ == 0.0f ? 0.0f : d / span_;
        if (prepared_)
            return value_ = blend_.At(f);
        T out = fallback_;
        interpolate_(out, keys_[first_].value, keys_[second_].value, f);
        return value_ = out;
    }

private:
    using Key = typename KeyFrame<T>::Key;

    // A pair of keys found for a time (the index of its second key, -1 for
    // none), and the times that find it, from low to high inclusive.
    struct Found
    {
        int pair;
        float low;
        float high;
    };

    static bool IsStandard(typename KeyFrame<T>::Interpolator interpolate)
    {
        if constexpr (PreparedPair<T>::kExists)
            return interpolate == StandardInterpolator<T>();
        return false;
    }

    // Searches for the pair of a time outside the last interval and takes
    // in what the times between its keys share; false when there is none.
    bool Find(float time)
    {
        const Found found = Search(keys_, count_, time);
        low_ = found.low;
        high_ = found.high;
        if (found.pair < 0)
            return false;
        second_ = found.pair;
        first_ = second_ > 0 ? second_ - 1 : 0;
        const Key& a = keys_[first_];
        const Key& b = keys_[second_];
        start_ = a.time;
        span_ = b.time == a.time ? 0.0f : b.time - a.time;
        if (prepared_)
            blend_.Prepare(a.value, b.value);
        return true;
    }

    // One end of an interval of times: at or beyond `at`, or strictly
    // beyond it when `open`.
    struct Bound
    {
        float at;
        bool open;
    };

    static void Raise(Bound& bound, float at, bool open)
    {
        if (at > bound.at || (at == bound.at && open))
            bound = {at, open};
    }
    static void Lower(Bound& bound, float at, bool open)
    {
        if (at < bound.at || (at == bound.at && open))
            bound = {at, open};
    }

    // The least time above an open lower bound, the greatest below an
    // open upper one; NaN where no time is, and for a NaN key time, which
    // fails every test, so a reader never trusts an interval bounded by
    // one.
    static float LowestAbove(const Bound& bound)
    {
        if (!bound.open)
            return bound.at;
        return bound.at == kInfinity ? kNaN : std::nextafter(bound.at, kInfinity);
    }
    static float HighestBelow(const Bound& bound)
    {
        if (!bound.open)
            return bound.at;
        return bound.at == -kInfinity ? kNaN : std::nextafter(bound.at, -kInfinity);
    }

    // The search of KeyFrame::GetValue, noting the times for which each
    // step would go the same way.
    static Found Search(const Key* keys, int count, float time)
    {
        Bound low{-1.0f, false};
        Bound high{2.0f, false};
        int lo = 0;
        int hi = count - 1;
        while (lo <= hi)
        {
            const int mid = lo + (hi - lo) / 2;
            const float midTime = keys[mid].time;
            const float previousTime = mid > 0 ? keys[mid - 1].time : 0.0f;
            if (time <= midTime)
            {
                if (previousTime <= time)
                {
                    Raise(low, previousTime, false);
                    Lower(high, midTime, false);
                    return {mid, LowestAbove(low), HighestBelow(high)};
                }
                // Left: the time is below the previous key's.
                Lower(high, previousTime, true);
                hi = mid - 1;
            }
            else
            {
                Raise(low, midTime, true);
                lo = mid + 1;
            }
        }
        return {-1, kNaN, kNaN};
    }

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

    typename KeyFrame<T>::Interpolator interpolate_;
    // The interpolator is the standard one, read through blend_.
    bool prepared_;
    const Key* keys_ = nullptr;
    int count_ = 0;
    T fallback_;
    // The times that find the current pair (NaN: none), its keys, the time
    // it starts at and the time to its second key (0 for keys at one time),
    // and its prepared blend.
    float low_ = kNaN;
    float high_ = kNaN;
    int first_ = 0;
    int second_ = 0;
    float start_ = 0.0f;
    float span_ = 0.0f;
    PreparedPair<T> blend_;
    // The last time asked for and its value.
    float time_ = kNaN;
    T value_;
};
