#pragma once

#include "foundation/math/colour.h"
#include "foundation/tracks/key_frame.h"
#include "graph/sync_graph_observer.h"

// Shows a colour track as the graphs "r", "g", "b" and "a" (indices 0 … 3):
// a byte b as y = b / 255. Moving a colour channel's point moves the other
// colour channels' (and, with alpha, the alpha's) points of the key along;
// moving the alpha's moves the three colour channels'.
class FLARX_API ColourGraphObserver : public SyncGraphObserver
{
public:
    static const CString rGraphName;
    static const CString gGraphName;
    static const CString bGraphName;
    static const CString aGraphName;

    explicit ColourGraphObserver(bool alpha) : alpha_(alpha) {}

    bool HasAlpha() const { return alpha_; }
    void SetAlpha(bool alpha) { alpha_ = alpha; }
    // Stores the track, then observes the property.
    void SetFrames(KeyFrame<Colour>* track, PLib::PropertyKeyFrameBase* property);
    KeyFrame<Colour>* GetFrames() const { return track_; }

    // A channel's byte shown as a value, and a value stored as a byte
    // (truncated, held to 0 … 255).
    static float ByteToValue(uint8_t byte);
    static uint8_t ValueToByte(float value);

protected:
    void RefreshGraphPoints() override;
    void ForgetTrack() override { track_ = nullptr; }
    int GetSlotCount() const override { return 4; }
    const CString& GetSlotName(int slot) const override;
    bool IsSibling(int moved, int slot) const override;
    void LimitMoved(float& y) const override;
    void WriteKey(int index, float time, const Values& values, int moved, bool adding) override;
    void RemoveTrackKey(int index) override { RemoveKey(track_, index); }

private:
    bool alpha_;
    KeyFrame<Colour>* track_ = nullptr;
};
