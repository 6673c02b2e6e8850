// Reading owner records with key-frame tracks and vector values: besides the
// round trip, a track read must be in time order and evaluate at any time.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "fuzz/owner_record_round_trip.h"
#include "tests/keyframes/key_frame_test_support.h"

using KeyFrameTest::TrackOwner;

namespace
{

template <typename T>
void CheckTrack(const KeyFrame<T>& track)
{
    // Keys with a time are in order; NaN times have no place to check.
    float last = -std::numeric_limits<float>::infinity();
    for (const auto& key : track.GetKeys())
    {
        if (std::isnan(key.time))
            continue;
        if (key.time < last)
            std::abort();
        last = key.time;
    }
    T out{};
    for (float time : {0.0f, 0.3f, 1.0f, -0.7f, 5.5f, std::numeric_limits<float>::quiet_NaN()})
        track.GetValue(time, out);
    if (track.GetKeyCount() > 0 && !track.IsArrayValid())
        std::abort();
}

void CheckTracks(const TrackOwner& owner)
{
    CheckTrack(owner.rate);
    CheckTrack(owner.colour);
    CheckTrack(owner.spin);
    CheckTrack(owner.drift);
    CheckTrack(owner.velocity);
    CheckTrack(owner.extra);
    CheckTrack(owner.uv);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzOwnerRecord<TrackOwner>(data, size, CheckTracks);
}
