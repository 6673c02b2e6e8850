#pragma once

#include <cmath>
#include <vector>

#include "foundation/containers/chunk_list.h"
#include "foundation/tracks/key_frame_interpolation.h"

// A key-frame track: (time, value) keys on the normalised time axis of a
// life (0 the start, 1 the end) and an interpolator that gives a value for
// any time between them. Effects keep their changing parameters in tracks;
// the simulation evaluates them for every particle every frame.
//
// The keys live in a list ordered by time (equal times in the order they
// were added). Evaluation works on a contiguous copy of the list, the key
// array, which every change of the list invalidates and the next evaluation
// rebuilds once; after that GetValue reads only the array and allocates
// nothing. The array is a cache: a copy of a track builds its own.
//
// Readers of stored tracks add many keys at a time, in whatever order the
// file has them: AppendKey leaves the ordering to the next look at the keys,
// which sorts them once, so loading takes n log n steps where inserting
// each key in its place could take n squared.
//
// Since evaluating may build the array, and any look at the keys may put
// appended ones in order, one track is never used from two threads at once.
//
// Nothing here keeps a key at 0 and one at 1; the editors do.
template <typename T>
class KeyFrame
{
public:
    struct Key
    {
        float time;
        T value;
    };
    using ValueType = T;
    using Interpolator = KeyFrameInterpolator<T>;
    using KeyList = ChunkList<Key, 10>;
    using KeyIter = typename KeyList::Iter;

    KeyFrame() = default;
    // The source's keys and interpolator; the array is rebuilt when needed.
    KeyFrame(const KeyFrame& other) { CopyFrom(other); }
    // Replaces the keys with the source's, inserted in order as AddKey
    // does, and takes its interpolator. Copying a track onto itself keeps it.
    KeyFrame& operator=(const KeyFrame& other)
    {
        if (this != &other)
        {
            RemoveAllKeys();
            CopyFrom(other);
        }
        return *this;
    }

    // Inserts before the first key with a strictly greater time, so a key
    // at the time of existing ones goes after them. The cursor points at
    // the new key.
    KeyIter AddKey(float time, const T& value)
    {
        Order();
        arrayValid_ = false;
        const Key key{time, value};
        if (std::isnan(time))
            hasNaN_ = true;
        // Keys built by AddKey are in order (a NaN time is never greater
        // than anything, so it never moves the others), so a time at or
        // after the last key's appends without a walk.
        if (keys_.IsEmpty() || keys_.Last()->time <= time)
            return keys_.PushBack(key);
        for (KeyIter it = keys_.Begin(); it; ++it)
            if (it->time > time)
                return keys_.InsertBefore(it, key);
        return keys_.PushBack(key);
    }

    // Adds a key where AddKey would put it, but puts off finding its place
    // until the keys are next looked at (see above). A NaN time, which has
    // no place to be sorted into, is added at once.
    void AppendKey(float time, const T& value)
    {
        if (std::isnan(time) || hasNaN_)
        {
            AddKey(time, value);
            return;
        }
        arrayValid_ = false;
        if (!keys_.IsEmpty() && keys_.Last()->time > time)
            ordered_ = false;
        keys_.PushBack(Key{time, value});
    }

    // Replaces the time and value of the key at `index` in place (the graph
    // editor moves keys this way); the caller keeps the keys in time order.
    // False when there is no such key.
    bool SetKey(int index, float time, const T& value)
    {
        KeyIter it = keys_.At(index);
        if (!it)
            return false;
        it->time = time;
        it->value = value;
        arrayValid_ = false;
        return true;
    }

    // Removes the key at the cursor, which moves on to the next key. False
    // for a past-the-end cursor.
    bool RemoveKey(KeyIter& where)
    {
        Order();
        if (!keys_.Remove(where))
            return false;
        arrayValid_ = false;
        return true;
    }

    // Removes the key at that index; false when there is none.
    bool RemoveKey(int index)
    {
        KeyIter it = GetKeyIter(index);
        return RemoveKey(it);
    }

    // No keys, and the array's memory is given back.
    void Clear()
    {
        RemoveAllKeys();
        std::vector<Key>().swap(array_);
    }

    // No keys, but the array keeps its memory for the next Rebuild: a track
    // read again and again (undo, a drag) does not allocate each time.
    void RemoveAllKeys()
    {
        keys_.Clear();
        arrayValid_ = false;
        ordered_ = true;
        hasNaN_ = false;
    }

    int GetKeyCount() const { return keys_.GetCount(); }
    bool IsEmpty() const { return keys_.IsEmpty(); }

    // The time and value of the key at `index` (in time order), read from
    // the array when it is valid and from the list otherwise. False, with
    // `time` and `value` untouched, when there is no such key.
    bool GetKey(int index, float& time, T& value) const
    {
        if (index < 0 || index >= keys_.GetCount())
            return false;
        Order();
        const Key& key = arrayValid_ ? array_[static_cast<size_t>(index)] : *keys_.At(index);
        time = key.time;
        value = key.value;
        return true;
    }

    // The keys in time order.
    const KeyList& GetKeys() const
    {
        Order();
        return keys_;
    }
    // A cursor on the key at `index` (past the end when there is none), for
    // RemoveKey. Change a key by removing it and adding it again: a value
    // written through the cursor would not reach the key array.
    KeyIter GetKeyIter(int index)
    {
        Order();
        return keys_.At(index);
    }

    // Makes the key array mirror the list when it does not. The array is
    // valid only while there are keys.
    void Rebuild() const
    {
        if (arrayValid_)
            return;
        Order();
        if (keys_.IsEmpty())
        {
            std::vector<Key>().swap(array_);
            return;
        }
        // Reuses the array's memory: a track edited while it is shown (a key
        // dragged in the graph) rebuilds on every move.
        array_.clear();
        array_.reserve(static_cast<size_t>(keys_.GetCount()));
        for (const Key& key : keys_)
            array_.push_back(key);
        arrayValid_ = true;
    }

    bool IsArrayValid() const { return arrayValid_; }
    // The key array, GetKeyCount() keys long while IsArrayValid(); call
    // Rebuild first.
    const Key* GetKeyArray() const { return arrayValid_ ? array_.data() : nullptr; }

    void SetInterpolator(Interpolator interpolator) { interpolator_ = interpolator; }
    Interpolator GetInterpolator() const { return interpolator_; }

    // The value at `time`, wrapped into [0, 1] (2 gives 1, 1.5 gives 0.5,
    // −0.25 gives 0.75; a time that is not finite counts as 0). Before the
    // first key it is the first key's value. False, and `out` untouched,
    // when there is no interpolator, no key, or the time is after the last
    // key: callers give `out` a default first.
    bool GetValue(float time, T& out) const
    {
        if (!interpolator_)
            return false;
        time = WrapTime(time);
        Rebuild();
        const Key* keys = array_.data();
        int lo = 0;
        int hi = arrayValid_ ? static_cast<int>(array_.size()) - 1 : -1;
        while (lo <= hi)
        {
            const int mid = lo + (hi - lo) / 2;
            const float midTime = keys[mid].time;
            const float previousTime = mid > 0 ? keys[mid - 1].time : 0.0f;
            if (time <= midTime)
            {
                if (previousTime <= time)
                {
                    const Key& a = keys[mid > 0 ? mid - 1 : 0];
                    const Key& b = keys[mid];
                    const float f = b.time == a.time ? 0.0f : (time - a.time) / (b.time - a.time);
                    interpolator_(out, a.value, b.value, f);
                    return true;
                }
                hi = mid - 1;
            }
            else
            {
                lo = mid + 1;
            }
        }
        return false;
    }

    // A time of a life, wrapped into [0, 1]: 0 stays 0, a positive time
    // keeps its fraction except that whole numbers give 1 (the end of the
    // life), a negative time counts back from 1. Infinities and NaN, which
    // have no fraction, give 0.
    static float WrapTime(float time)
    {
        if (!std::isfinite(time) || time == 0.0f)
            return 0.0f;
        if (time > 0.0f)
            return WrapPositive(time);
        return 1.0f - WrapPositive(-time);
    }

private:
    static float WrapPositive(float time)
    {
        const float fraction = time - std::floor(time);
        return fraction == 0.0f ? 1.0f : fraction;
    }

    void CopyFrom(const KeyFrame& other)
    {
        if (other.arrayValid_)
        {
            for (const Key& key : other.array_)
                AddKey(key.time, key.value);
        }
        else
        {
            for (const Key& key : other.GetKeys())
                AddKey(key.time, key.value);
        }
        interpolator_ = other.interpolator_;
        arrayValid_ = false;
    }

    // Puts appended keys in their places. A stable sort places each key
    // after those with a time not greater and before the greater ones, just
    // as AddKey does (with no NaN times, which AppendKey never defers).
    void Order() const
    {
        if (ordered_)
            return;
        keys_.StableSort([](const Key& a, const Key& b) { return a.time < b.time; });
        ordered_ = true;
    }

    // Mutable for Order, which changes no key, only where appended ones are.
    mutable KeyList keys_;
    mutable std::vector<Key> array_;
    mutable bool arrayValid_ = false;
    // False while appended keys wait for Order.
    mutable bool ordered_ = true;
    // Whether a NaN time was ever added since the track was last emptied.
    bool hasNaN_ = false;
    Interpolator interpolator_ = nullptr;
};
