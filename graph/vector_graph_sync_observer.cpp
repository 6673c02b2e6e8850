/*
 * Maps graph edits onto one of three track types, with the mode choosing the track, the number of
 * slots and the way keys are built. The base class calls the adjusting methods first and WriteKey
 * last, so a key holds values already brought to unit length when the flag asks for it. A track
 * and its mode must therefore be set together, and a rebuild reads the same slot order that a
 * write uses.
 */
#include "graph/vector_graph_sync_observer.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/unit_completion.h"

const CString VectorGraphSyncObserver::xGraphName = "x";
const CString VectorGraphSyncObserver::yGraphName = "y";
const CString VectorGraphSyncObserver::zGraphName = "z";
const CString VectorGraphSyncObserver::wGraphName = "w";

// Clamping comes before the cast because the slot count is mode plus 2: a mode of 7 becomes 2,
// giving 4 slots, which still fits the name table and the value array.
VectorGraphSyncObserver::VectorGraphSyncObserver(int mode, int flags)
    : mode_(static_cast<Mode>(std::clamp(mode, static_cast<int>(Vector2Mode),
                                         static_cast<int>(QuaternionMode)))),
      flags_(flags)
{
}

// The pointers for the other modes are left as they are; the mode alone decides which one is read.
void VectorGraphSyncObserver::SetFramesV2(KeyFrame<Vector2>* track,
                                          PLib::PropertyKeyFrameBase* property)
{
    v2_ = track;
    mode_ = Vector2Mode;
    SetProperty(property);
}

void VectorGraphSyncObserver::SetFramesV3(KeyFrame<Vector3>* track,
                                          PLib::PropertyKeyFrameBase* property)
{
    v3_ = track;
    mode_ = Vector3Mode;
    SetProperty(property);
}

void VectorGraphSyncObserver::SetFramesQ(KeyFrame<Quaternion>* track,
                                         PLib::PropertyKeyFrameBase* property)
{
    q_ = track;
    mode_ = QuaternionMode;
    SetProperty(property);
}

// Clears the tracks of every mode, since one set under an earlier mode may still be stored.
void VectorGraphSyncObserver::ForgetTrack()
{
    v2_ = nullptr;
    v3_ = nullptr;
    q_ = nullptr;
}

const CString& VectorGraphSyncObserver::GetSlotName(int slot) const
{
    static const CString* const names[] = {&xGraphName, &yGraphName, &zGraphName, &wGraphName};
    return *names[slot];
}

// No component of a unit vector can lie outside −1 to 1, so the value is held there before the
// siblings are completed around it.
void VectorGraphSyncObserver::LimitMoved(float& y) const
{
    if (mode_ != QuaternionMode && KeepsUnitLength())
        y = std::clamp(y, -1.0f, 1.0f);
}

// The mode decides how many arguments take part: Vector2Mode leaves s2 and s3 alone, Vector3Mode
// leaves s3 alone.
void VectorGraphSyncObserver::NormaliseTo(float& moved, float& s1, float& s2, float& s3) const
{
    switch (mode_)
    {
    case Vector2Mode:
        CompleteUnit2(moved, s1);
        break;
    case Vector3Mode:
        CompleteUnit3(moved, s1, s2);
        break;
    case QuaternionMode:
        if (std::fabs(s3) > 1)
        {
            const float inverse = 1 / s3;
            moved *= inverse;
            s1 *= inverse;
            s2 *= inverse;
            s3 = 1;
        }
        CompleteUnit3(moved, s1, s2);
        break;
    }
}

void VectorGraphSyncObserver::AdjustMoved(int moved, float& y,
                                          const std::array<float*, kMaxSlots>& siblings)
{
    if (mode_ == QuaternionMode || !KeepsUnitLength())
        return;
    // The siblings in graph order; a missing graph's value counts as 0.
    float spare[kMaxSlots] = {};
    // Each entry starts on a spare zero, so NormaliseTo always gets valid references. In
    // Vector2Mode with slot 1 moved, s[0] is slot 0 and the other two stay spare.
    float* s[3] = {&spare[0], &spare[1], &spare[2]};
    int n = 0;
    for (int slot = 0; slot < GetSlotCount() && n < 3; ++slot)
        if (slot != moved)
        {
            float* sibling = siblings[static_cast<size_t>(slot)];
            s[n] = sibling ? sibling : &spare[n];
            ++n;
        }
    NormaliseTo(y, *s[0], *s[1], *s[2]);
}

void VectorGraphSyncObserver::AdjustAdded(int moved, Values& values)
{
    if (!KeepsUnitLength())
        return;
    float& y = values[static_cast<size_t>(moved)];
    y = std::clamp(y, -1.0f, 1.0f);
    float* s[3] = {};
    int n = 0;
    // Runs over kMaxSlots, not the slots in use, so that three pointers are always filled before
    // they are dereferenced. With slot 1 moved they are slots 0, 2 and 3.
    for (int slot = 0; slot < kMaxSlots && n < 3; ++slot)
        if (slot != moved)
            s[n++] = &values[static_cast<size_t>(slot)];
    NormaliseTo(y, *s[0], *s[1], *s[2]);
}

namespace
{

// Unit length; the zero quaternion becomes the identity.
Quaternion Normalised(const Quaternion& q)
{
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Avoids dividing by zero; written as a negation so that a NaN length also gives the identity.
    if (!(length > 0))
        return Quaternion{0, 0, 0, 1};
    return Quaternion{q.x / length, q.y / length, q.z / length, q.w / length};
}

// Replaces an existing key's time and value; without a track it does nothing.
template <typename T>
void Write(KeyFrame<T>* track, int index, float time, const T& value)
{
    if (track)
        track->SetKey(index, time, value);
}

} // namespace

// A sideways drag moves the sibling points along, so the key takes the new
// time too: the track and the graph stay alike.
void VectorGraphSyncObserver::WriteKey(int index, float time, const Values& v, int, bool adding)
{
    switch (mode_)
    {
    case Vector2Mode:
        if (adding)
            InsertKey(v2_, time, Vector2{v[0], v[1]});
        else
            Write(v2_, index, time, Vector2{v[0], v[1]});
        break;
    case Vector3Mode:
        if (adding)
            InsertKey(v3_, time, Vector3{v[0], v[1], v[2]});
        else
            Write(v3_, index, time, Vector3{v[0], v[1], v[2]});
        break;
    case QuaternionMode:
        // Only insertion normalises here. A first point added at 0 with the unit flag clear gives
        // four zeros, which are stored as the identity.
        if (adding)
            InsertKey(q_, time, Normalised(Quaternion{v[0], v[1], v[2], v[3]}));
        else
            Write(q_, index, time, Quaternion{v[0], v[1], v[2], v[3]});
        break;
    }
}

void VectorGraphSyncObserver::RemoveTrackKey(int index)
{
    switch (mode_)
    {
    case Vector2Mode:
        RemoveKey(v2_, index);
        break;
    case Vector3Mode:
        RemoveKey(v3_, index);
        break;
    case QuaternionMode:
        RemoveKey(q_, index);
        break;
    }
}

// Components the mode lacks are filled with 0 and never drawn, because the slot count passed along
// stops before them.
void VectorGraphSyncObserver::RefreshGraphPoints()
{
    switch (mode_)
    {
    case Vector2Mode:
        RefreshSlots(v2_, 2, [](const Vector2& v) { return Values{v.x, v.y, 0, 0}; });
        break;
    case Vector3Mode:
        RefreshSlots(v3_, 3, [](const Vector3& v) { return Values{v.x, v.y, v.z, 0}; });
        break;
    case QuaternionMode:
        RefreshSlots(q_, 4, [](const Quaternion& q) { return Values{q.x, q.y, q.z, q.w}; });
        break;
    }
}
