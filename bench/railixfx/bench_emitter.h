#pragma once

#include <memory>

#include "foundation/properties/property.h"
#include "railixfx/emitter.h"
#include "runtime/facade/flarx.h"

// An emitter in the steady state of a busy preview, under a published
// facade: `particles` particles live, each for 1 s give or take
// `lifeVariance`, emitted at the rate that keeps their number, moving,
// falling, damped and blown about, after updates of a sixtieth of a second.
namespace RailixBench
{

constexpr float kFrame = 1.0f / 60;

// The figures come from the release build. The test build only runs each
// benchmark briefly to see that it works, under the sanitizers, which make
// the setting up of a busy emitter slow: there it has a twentieth of the
// particles.
#if defined(__SANITIZE_ADDRESS__)
constexpr int Particles(int n)
{
    return n / 20;
}
#else
constexpr int Particles(int n)
{
    return n;
}
#endif

// The same value at both keys.
template <typename T>
KeyFrame<T> Constant(const T& value)
{
    KeyFrame<T> track;
    track.AddKey(0.0f, value);
    track.AddKey(1.0f, value);
    track.SetInterpolator(StandardInterpolator<T>());
    return track;
}

class BusyEmitter
{
public:
    BusyEmitter(int particles, float lifeVariance, float rotationMax);
    ~BusyEmitter();
    BusyEmitter(const BusyEmitter&) = delete;
    BusyEmitter& operator=(const BusyEmitter&) = delete;

    template <typename T>
    void Set(const char* name, const T& value)
    {
        emitter->FindProperty(name)->SetValue(&value, nullptr);
    }

    Flarx facade;
    std::unique_ptr<Emitter> emitter;
};

} // namespace RailixBench
