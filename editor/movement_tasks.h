#pragma once

#include "foundation/math/vector.h"
#include "runtime/core/task_manager.h"

namespace Flarion
{
class FlarionSystem;
}

// Moves the whole scene along a path, so that moving effects can be judged:
// the document runs one of these in the task loop while the user has chosen
// a movement pattern. The scene moves in the plane z = 0 at the system's
// move speed (metres per second) along a path sized by its move scale;
// nothing moves while either is 0. A task never asks to leave the loop: the
// document registers it without ownership and removes it itself.
class MovementTask : public Flarion::TaskManager::Task
{
public:
    // Movement patterns by the document's mode numbers; -1 is none.
    enum Mode
    {
        None = -1,
        FigureEight = 0,
        Line = 1,
        Circle = 2,
    };
    static constexpr int kModeCount = 3;

    MovementTask() = default;
    ~MovementTask() override = default;
    MovementTask(const MovementTask&) = delete;
    MovementTask& operator=(const MovementTask&) = delete;

    // Keep the task in the loop.
    Flarion::TaskManager::UpdateResult Update(float dt) override;
    Flarion::TaskManager::UpdateResult Shutdown() override
    {
        return Flarion::TaskManager::TaskKeep;
    }

    // Back to the start of the path.
    virtual void Start() = 0;
    // Puts the scene back at the origin with no turn.
    virtual void Stop();

    // The scene moved; not owned, may be null (then nothing moves).
    void SetSystem(Flarion::FlarionSystem* system) { system_ = system; }
    Flarion::FlarionSystem* GetSystem() const { return system_; }

    // How far along the path, 0 to 1.
    float GetPhase() const { return phase_; }

    // A new task of the mode's pattern; null for any other number.
    static MovementTask* Create(int mode);

protected:
    // Advances by `step` (the path's share covered this frame) and places
    // the scene, whose move scale is `scale`.
    virtual void Move(float step, float scale) = 0;
    // The path's length at move scale 1, in metres.
    virtual float GetPathLength() const = 0;

    float phase_ = 0.0f;

private:
    Flarion::FlarionSystem* system_ = nullptr;
};

// Once round a left lobe counter-clockwise and a right lobe clockwise, both
// of radius 0.5 × scale, meeting at the origin.
class FigureEightTask : public MovementTask
{
public:
    void Start() override { phase_ = 0.0f; }

protected:
    void Move(float step, float scale) override;
    float GetPathLength() const override;
};

// Back and forth between (-0.5, 0, 0) and (0.5, 0, 0) times the scale,
// turned so that the scene's +Y axis points the way it goes.
class LineTask : public MovementTask
{
public:
    LineTask();
    void Start() override;

    int GetFrom() const { return from_; }
    int GetTo() const { return to_; }

protected:
    void Move(float step, float scale) override;
    float GetPathLength() const override { return 1.0f; }

private:
    Vector3 ends_[2];
    int from_ = 0;
    int to_ = 1;
};

// Counter-clockwise round a circle of radius 0.5 × scale about the origin,
// starting at (0.5 × scale, 0, 0).
class CircleTask : public MovementTask
{
public:
    void Start() override { phase_ = 0.0f; }

protected:
    void Move(float step, float scale) override;
    float GetPathLength() const override;
};
