#include "editor/movement_tasks.h"

#include <cmath>
#include <utility>

#include "foundation/math/constants.h"
#include "foundation/math/quaternion.h"
#include "runtime/effects/flarion_system.h"

namespace
{

// The paths' constants: π as a single-precision float, and that doubled.
constexpr float kPi = Pi;
constexpr float kTwoPi = kPi * 2.0f;
static_assert(kTwoPi == TwoPi);

// Brings a phase above 1 back into (0, 1]; true when that took an odd number
// of whole laps. One long frame at a high speed covers many laps at once,
// and the fractional part keeps the scene on its path however many.
bool WrapPhase(float& phase)
{
    if (!(phase > 1.0f))
        return false;
    const float laps = std::ceil(phase) - 1.0f;
    phase -= laps;
    return std::fmod(laps, 2.0f) != 0.0f;
}

} // namespace

Flarion::TaskManager::UpdateResult MovementTask::Update(float dt)
{
    if (system_)
    {
        const float speed = system_->GetMoveSpeed();
        const float scale = system_->GetMoveScale();
        if (speed != 0.0f && scale != 0.0f)
            Move(speed * dt / (GetPathLength() * scale), scale);
    }
    return Flarion::TaskManager::TaskKeep;
}

void MovementTask::Stop()
{
    if (!system_)
        return;
    system_->Body::SetPosition(Vector3::Zero);
    system_->Body::SetOrientation(Quaternion::Identity);
}

MovementTask* MovementTask::Create(int mode)
{
    switch (mode)
    {
    case FigureEight:
        return new FigureEightTask();
    case Line:
        return new LineTask();
    case Circle:
        return new CircleTask();
    default:
        return nullptr;
    }
}

float FigureEightTask::GetPathLength() const
{
    return kTwoPi;
}

void FigureEightTask::Move(float step, float scale)
{
    phase_ += step;
    WrapPhase(phase_);
    float angle;
    float centre;
    if (phase_ < 0.5f)
    {
        angle = 2.0f * kTwoPi * phase_;
        centre = -0.5f * scale;
    }
    else
    {
        angle = 3.0f * kPi - 2.0f * kTwoPi * (phase_ - 0.5f);
        centre = 0.5f * scale;
    }
    const float radius = 0.5f * scale;
    GetSystem()->Body::SetPosition(
        Vector3{radius * std::cos(angle) + centre, radius * std::sin(angle), 0.0f});
}

LineTask::LineTask() : ends_{Vector3{-0.5f, 0.0f, 0.0f}, Vector3{0.5f, 0.0f, 0.0f}}
{
}

void LineTask::Start()
{
    phase_ = 0.5f;
    from_ = 0;
    to_ = 1;
}

void LineTask::Move(float step, float scale)
{
    phase_ += step;
    // An odd number of laps ends going the other way.
    if (WrapPhase(phase_))
        std::swap(from_, to_);
    const Vector3 d = ends_[to_] - ends_[from_];
    GetSystem()->Body::SetPosition((ends_[from_] + d * phase_) * scale);
    // The shortest turn that takes the scene's +Y axis onto the direction.
    const Vector3 half = Normalise(Vector3::UnitY + d);
    const Vector3 axis = Cross(Vector3::UnitY, half);
    GetSystem()->Body::SetOrientation(
        Quaternion{axis.x, axis.y, axis.z, Dot(Vector3::UnitY, half)});
}

float CircleTask::GetPathLength() const
{
    return kPi;
}

void CircleTask::Move(float step, float scale)
{
    phase_ += step;
    WrapPhase(phase_);
    const float angle = kTwoPi * phase_;
    GetSystem()->Body::SetPosition(Vector3{0.5f * std::cos(angle), 0.5f * std::sin(angle), 0.0f} *
                                   scale);
}
