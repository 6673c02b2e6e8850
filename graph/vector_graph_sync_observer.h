#pragma once

#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "foundation/tracks/key_frame.h"
#include "graph/sync_graph_observer.h"

// Shows a track of vectors or quaternions as the graphs "x", "y" (mode 0,
// Vector2), also "z" (mode 1, Vector3) and "w" (mode 2, Quaternion), one
// per component; the graphs of the mode move together. With flag bit 0 the
// vectors stay at unit length while they are edited.
class FLARX_API VectorGraphSyncObserver : public SyncGraphObserver
{
public:
    enum Mode
    {
        Vector2Mode = 0,
        Vector3Mode = 1,
        QuaternionMode = 2,
    };
    // Bit 0 of the flags.
    static constexpr int kUnitLength = 1;

    static const CString xGraphName;
    static const CString yGraphName;
    static const CString zGraphName;
    static const CString wGraphName;

    // The mode as a number (0, 1 or 2; others are held to the nearest).
    VectorGraphSyncObserver(int mode, int flags);

    // Store the track, set the mode (0, 1 or 2), then observe the property.
    void SetFramesV2(KeyFrame<Vector2>* track, PLib::PropertyKeyFrameBase* property);
    void SetFramesV3(KeyFrame<Vector3>* track, PLib::PropertyKeyFrameBase* property);
    void SetFramesQ(KeyFrame<Quaternion>* track, PLib::PropertyKeyFrameBase* property);
    // The track of the mode, or null.
    KeyFrame<Vector2>* GetFramesV2() const { return mode_ == Vector2Mode ? v2_ : nullptr; }
    KeyFrame<Vector3>* GetFramesV3() const { return mode_ == Vector3Mode ? v3_ : nullptr; }
    KeyFrame<Quaternion>* GetFramesQ() const { return mode_ == QuaternionMode ? q_ : nullptr; }
    Mode GetMode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }
    void SetFlags(int flags) { flags_ = flags; }
    int GetFlags() const { return flags_; }

protected:
    void RefreshGraphPoints() override;
    void ForgetTrack() override;
    int GetSlotCount() const override { return static_cast<int>(mode_) + 2; }
    const CString& GetSlotName(int slot) const override;
    bool IsSibling(int moved, int slot) const override { return slot != moved; }
    void LimitMoved(float& y) const override;
    void AdjustMoved(int moved, float& y, const std::array<float*, kMaxSlots>& siblings) override;
    void AdjustAdded(int moved, Values& values) override;
    void WriteKey(int index, float time, const Values& values, int moved, bool adding) override;
    void RemoveTrackKey(int index) override;

    // Brings the moved value and its siblings (in graph order) back to unit
    // length, keeping the moved one.
    void NormaliseTo(float& moved, float& s1, float& s2, float& s3) const;

private:
    bool KeepsUnitLength() const { return (flags_ & kUnitLength) != 0; }

    Mode mode_;
    int flags_;
    KeyFrame<Vector2>* v2_ = nullptr;
    KeyFrame<Vector3>* v3_ = nullptr;
    KeyFrame<Quaternion>* q_ = nullptr;
};
