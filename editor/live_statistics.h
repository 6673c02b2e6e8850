#pragma once

#include <chrono>
#include <vector>

#include "platform/cstring.h"

namespace Flarion
{
class FlarionSystem;
}

namespace PLib
{
class POSelectionManager;
}

// The live particles of a scene: in total and of each selected effect.
struct ParticleTally
{
    struct Effect
    {
        CString name;
        int particles = 0;
    };
    int total = 0;
    // The effects the property selection stands for (a selected child
    // owner, a material say, stands for its effect), in selection order.
    std::vector<Effect> selected;
};

// Counts the particles of the effects that have any (those that show them
// through Flarion::ParticleSource). Either pointer may be null.
ParticleTally CountParticles(const Flarion::FlarionSystem* system,
                             const PLib::POSelectionManager* selection);

// The preview's statistics, renewed each second: frames per second and the
// average time per frame spent updating the effects, building the frame
// (queueing every effect's geometry) and drawing it, in milliseconds, with
// the particle counts of that moment.
class LiveStatistics
{
public:
    struct Snapshot
    {
        // False until the first second is over.
        bool valid = false;
        double framesPerSecond = 0.0;
        double updateMs = 0.0;
        double buildMs = 0.0;
        double drawMs = 0.0;
        ParticleTally particles;
    };

    // One frame's parts, in seconds.
    void AddFrame(double updateSeconds, double buildSeconds, double drawSeconds);
    // Takes a new snapshot, with the given counts, when a second or more has
    // passed since the last one (the first call only starts the count);
    // true when it did. `now` in seconds of a monotonic clock.
    bool Publish(double now, const ParticleTally& particles);
    // Whether Publish would take a snapshot at `now`.
    bool IsDue(double now) const { return started_ && now - windowStart_ >= 1.0; }
    const Snapshot& Get() const { return snapshot_; }

    // "Particles: 1200 (Steam: 800, Smoke: 400) | 60.0 fps | Update 0.40 ms,
    // build 1.20 ms, draw 2.10 ms": the status bar's field; empty before the
    // first snapshot.
    static CString StatusText(const Snapshot& snapshot);
    // The same in lines, for the overlay in the 3D view.
    static std::vector<CString> OverlayLines(const Snapshot& snapshot);

private:
    Snapshot snapshot_;
    bool started_ = false;
    double windowStart_ = 0.0;
    int frames_ = 0;
    double update_ = 0.0;
    double build_ = 0.0;
    double draw_ = 0.0;
};

// Seconds between laps of a monotonic clock, for the parts of a frame.
class Stopwatch
{
public:
    Stopwatch() : last_(Clock::now()) {}
    // Seconds since the last lap (or construction), starting the next.
    double Lap()
    {
        const Clock::time_point now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return seconds;
    }
    // Seconds of the monotonic clock, for LiveStatistics::Publish.
    static double Now()
    {
        return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_;
};
