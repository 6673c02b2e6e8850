// Owner records with key-frame tracks and vector values come back from undo
// buffers and may come from files: reading any bytes must fail cleanly or
// succeed, a track read must be in time order and evaluate at any time, and
// what was read must write and read back to the same bytes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "tests/keyframes/key_frame_test_support.h"

using namespace PLib;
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses whether the record starts with the owner name.
    const bool nameAlreadyRead = (data[0] & 1) != 0;
    TrackOwner owner("Fuzz");
    ByteReader in(data + 1, size - 1);
    PropertyError error;
    if (!owner.ReadData(in, error, nameAlreadyRead))
    {
        if (!error.failed || error.message.IsEmpty())
            std::abort(); // a failure must say why
        return 0;
    }
    CheckTrack(owner.rate);
    CheckTrack(owner.colour);
    CheckTrack(owner.spin);
    CheckTrack(owner.drift);
    CheckTrack(owner.velocity);
    CheckTrack(owner.extra);
    CheckTrack(owner.uv);

    ByteWriter first;
    if (!owner.WriteData(first, error, false))
        std::abort();
    TrackOwner copy("Copy");
    ByteReader again(first.GetData(), first.GetPosition());
    if (!copy.ReadData(again, error, false) || !again.IsAtEnd())
        std::abort();
    ByteWriter second;
    if (!copy.WriteData(second, error, false) || second.GetPosition() != first.GetPosition() ||
        std::memcmp(first.GetData(), second.GetData(), first.GetPosition()) != 0)
        std::abort();
    return 0;
}
