#pragma once

#include "foundation/tracks/key_frame.h"

// Reads one track at a run of times, giving exactly what KeyFrame::GetValue
// gives, for a loop over particles in emission order, whose times mostly
// fall between the same two keys as the previous particle's, or are the
// same time.
//
// GetValue's binary search takes the same path for every time of an
// interval; the reader keeps the interval of the last search and, for a
// time inside it, goes straight to the pair of keys the search would find.
// The track must not change while a reader is in use.
template <typename T>
class TrackReader
{
public:
    // `fallback` is the value where the track gives none.
    TrackReader(const KeyFrame<T>& track, const T& fallback)
        : interpolate_(track.GetInterpolator()), fallback_(fallback), value_(fallback)
    {
        track.Rebuild();
        keys_ = track.GetKeyArray();
        count_ = keys_ ? track.GetKeyCount() : 0;
    }

    // The value at a time already wrapped into [0, 1]
    // (KeyFrame<T>::WrapTime).
    const T& At(float time)
    {
        if (time == time_ && known_)
            return value_;
        time_ = time;
        known_ = true;
        if (!interpolate_)
            return value_ = fallback_;
        if (!Inside(time))
            Search(time);
        if (pair_ < 0)
            return value_ = fallback_;
        const typename KeyFrame<T>::Key& a = keys_[pair_ > 0 ? pair_ - 1 : 0];
        const typename KeyFrame<T>::Key& b = keys_[pair_];
        const float f = b.time == a.time ? 0.0f : (time - a.time) / (b.time - a.time);
        value_ = fallback_;
        interpolate_(value_, a.value, b.value, f);
        return value_;
    }

private:
    // One end of an interval of times; NaN key times make every test fail,
    // so a reader never trusts an interval bounded by one.
    struct Bound
    {
        float at;
        bool open;
    };

    bool Inside(float time) const
    {
        const bool aboveLow = low_.open ? time > low_.at : time >= low_.at;
        const bool belowHigh = high_.open ? time < high_.at : time <= high_.at;
        return pair_ >= 0 && aboveLow && belowHigh;
    }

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

    // The search of KeyFrame::GetValue, noting the times for which each
    // step would go the same way.
    void Search(float time)
    {
        Bound low{-1.0f, false};
        Bound high{2.0f, false};
        pair_ = -1;
        int lo = 0;
        int hi = count_ - 1;
        while (lo <= hi)
        {
            const int mid = lo + (hi - lo) / 2;
            const float midTime = keys_[mid].time;
            const float previousTime = mid > 0 ? keys_[mid - 1].time : 0.0f;
            if (time <= midTime)
            {
                if (previousTime <= time)
                {
                    Raise(low, previousTime, false);
                    Lower(high, midTime, false);
                    pair_ = mid;
                    low_ = low;
                    high_ = high;
                    return;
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
    }

    typename KeyFrame<T>::Interpolator interpolate_;
    const typename KeyFrame<T>::Key* keys_ = nullptr;
    int count_ = 0;
    T fallback_;
    // The pair found last (the index of its second key), -1 for none, and
    // the times that find it.
    int pair_ = -1;
    Bound low_{0.0f, false};
    Bound high_{0.0f, false};
    // The last time asked for and its value.
    float time_ = 0.0f;
    bool known_ = false;
    T value_;
};
