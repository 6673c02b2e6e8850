#include <cmath>

#include "foundation/math/rotation.h"
#include "railixfx/emitter.h"
#include "railixfx/emitter_handle.h"
#include "railixfx/particle_motion.h"
#include "railixfx/particle_spawn.h"
#include "railixfx/railix_material.h"
#include "runtime/facade/flarx.h"

namespace
{

// A track's value at a time, or the default when it gives none: a value is
// never left unset.
template <typename T>
T At(const KeyFrame<T>& track, float time, const T& fallback = T{})
{
    T value = fallback;
    track.GetValue(time, value);
    return value;
}

// What an emission loop stopped by a limit leaves for the next update: the
// part of a particle the whole loop would have left, in (0, 1].
float RemainderAfterLimit(float n)
{
    if (!std::isfinite(n))
        return 1.0f;
    const float fraction = n - std::floor(n);
    return fraction == 0.0f ? 1.0f : fraction;
}

} // namespace

bool Emitter::HasLifeTime() const
{
    return std::fabs(lifeTime_) >= kMinLifeTime;
}

void Emitter::Update(float seconds)
{
    AdvanceClock(seconds);
    MoveParticles(particles_, ParticleMotion::For(seconds, At(gravity_, lifeFraction_),
                                                  At(windFactor_, lifeFraction_), windPreview_,
                                                  velocityDampening_, verticalSpeedClamp_));
    atLimit_ = false;
    if (!finished_)
        Emit(seconds);
    material_->Update(seconds);
}

void Emitter::AdvanceClock(float seconds)
{
    if (finished_)
    {
        // The restart takes this update's place: the clock moves again from
        // the next one.
        if (GetAutoReset())
        {
            age_ = 0.0f;
            lifeFraction_ = 0.0f;
            emissionAccumulator_ = 0.0f;
            finished_ = false;
        }
        return;
    }
    if (!previewAging_ || !HasLifeTime())
        return;
    age_ += seconds;
    lifeFraction_ = age_ * inverseLifeTime_;
    if (!(lifeFraction_ > 1.0f))
        return;
    if (lifeTime_ > 0.0f)
    {
        finished_ = true;
        lifeFraction_ = 1.0f;
        age_ = lifeTime_;
    }
    else
    {
        // A looping emitter carries on from where it wrapped: the age counts
        // up from the wrapped fraction of the loop.
        lifeFraction_ = lifeFraction_ - std::floor(lifeFraction_);
        age_ = lifeFraction_ * std::fabs(lifeTime_);
    }
}

void Emitter::Emit(float seconds)
{
    const float t = lifeFraction_;
    float rate = At(rate_, t);
    // An endless or undefined rate would never finish or never emit again.
    if (!std::isfinite(rate))
        rate = 0.0f;
    float n = rate * seconds + emissionAccumulator_;
    if (n > 1.0f)
    {
        const Matrix4& world = handle_->GetTransformation();
        SpawnSettings s;
        s.life = At(particleLife_, t);
        s.lifeVariance = At(particleLifeVariance_, t);
        s.halfBox = At(emitterSize_, t) * 0.5f;
        s.rotationMax = At(particleRotationMax_, t);
        s.size = At(particleSize_, t);
        s.sizeVariance = At(particleSizeVariance_, t);
        s.velocityCone = At(velocityCone_, t);
        s.zSpeedVariance = At(zSpeedVariance_, t);
        s.origin = world.GetTranslation();
        s.rotation = QuaternionToMatrix4(QuaternionFromMatrix4(world, true));

        if (!SpawnParticles(particles_, s, flarxAPI ? &flarxAPI->rand : nullptr, n,
                            kMaxSpawnsPerUpdate))
        {
            atLimit_ = true;
            n = RemainderAfterLimit(n);
        }
    }
    emissionAccumulator_ = n;
}

void Emitter::Reset()
{
    age_ = 0.0f;
    lifeFraction_ = 0.0f;
    finished_ = false;
    emissionAccumulator_ = 0.0f;
    atLimit_ = false;
    particles_.Clear();
}
