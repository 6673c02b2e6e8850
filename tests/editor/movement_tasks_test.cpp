#include <cmath>
#include <gtest/gtest.h>
#include <memory>

#include "editor/movement_tasks.h"
#include "foundation/properties/property.h"
#include "runtime/effects/flarion_system.h"
#include "tests/support/math_expect.h"

namespace
{

using TestSupport::Near;

constexpr double kPi = 3.14159265358979323846;

// Sets a float property of the system without validation, as 0 cannot be
// entered.
void SetSystemFloat(Flarion::FlarionSystem& system, const char* name, float value)
{
    *static_cast<float*>(system.FindProperty(name)->GetData()) = value;
}

struct Scene
{
    explicit Scene(int mode, float speed = 1.0f, float scale = 1.0f)
        : task(MovementTask::Create(mode))
    {
        SetSystemFloat(system, "Move speed", speed);
        SetSystemFloat(system, "Move scale", scale);
        task->SetSystem(&system);
        task->Start();
    }
    // Moves by the time that covers `share` of the path's lap of `length`
    // metres at scale 1.
    void Advance(double share, double length)
    {
        const double dt = share * length * system.GetMoveScale() / system.GetMoveSpeed();
        EXPECT_EQ(task->Update(static_cast<float>(dt)), Flarion::TaskManager::TaskKeep);
    }
    Vector3 Position() const { return system.Body::GetPosition(); }

    Flarion::FlarionSystem system{"Flarion"};
    std::unique_ptr<MovementTask> task;
};

// Where each path is at a phase, worked out from its shape: the figure
// eight's lobes of radius s/2 centred at (∓s/2, 0), the circle of radius
// s/2 about the origin.
Vector3 FigureEightAt(double phase, double s)
{
    const double angle = phase < 0.5 ? 4 * kPi * phase : 3 * kPi - 4 * kPi * (phase - 0.5);
    const double centre = phase < 0.5 ? -0.5 * s : 0.5 * s;
    return {static_cast<float>(0.5 * s * std::cos(angle) + centre),
            static_cast<float>(0.5 * s * std::sin(angle)), 0.0f};
}

Vector3 CircleAt(double phase, double s)
{
    return {static_cast<float>(0.5 * s * std::cos(2 * kPi * phase)),
            static_cast<float>(0.5 * s * std::sin(2 * kPi * phase)), 0.0f};
}

TEST(MovementTaskTest, FigureEightPassesItsMarksInOrder)
{
    // s = 1: left, origin, right, and back at the origin after a lap.
    struct Mark
    {
        double phase;
        Vector3 position;
    };
    const Mark marks[] = {
        {0.25, {-1, 0, 0}}, {0.5, {0, 0, 0}}, {0.75, {1, 0, 0}}, {1.0, {0, 0, 0}}};
    Scene scene(MovementTask::FigureEight);
    double phase = 0.0;
    for (const Mark& mark : marks)
    {
        scene.Advance(mark.phase - phase, 2 * kPi);
        phase = mark.phase;
        EXPECT_TRUE(Near(scene.Position(), mark.position, 1e-4f)) << mark.phase;
        EXPECT_TRUE(Near(scene.system.Body::GetOrientation(), Quaternion::Identity));
    }
    // Between the marks: up from the origin round the left lobe, and up
    // again round the right one, the other way.
    Scene early(MovementTask::FigureEight, 2.0f, 3.0f);
    early.Advance(0.1, 2 * kPi);
    EXPECT_TRUE(Near(early.Position(), FigureEightAt(0.1, 3.0), 1e-4f));
    Scene late(MovementTask::FigureEight, 2.0f, 3.0f);
    late.Advance(0.6, 2 * kPi);
    EXPECT_TRUE(Near(late.Position(), FigureEightAt(0.6, 3.0), 1e-4f));
}

TEST(MovementTaskTest, LineGoesBackAndForthFacingItsWay)
{
    const Quaternion towardPlusX{0.0f, 0.0f, -0.70710678f, 0.70710678f};
    const Quaternion towardMinusX{0.0f, 0.0f, 0.70710678f, 0.70710678f};
    struct Step
    {
        double share;
        float x;
        const Quaternion* facing;
    };
    // s = 2: from the origin to +1, back through the origin to -1, and on.
    const Step steps[] = {{0.25, 0.5f, &towardPlusX},
                          {0.25, 1.0f, &towardPlusX},
                          {0.25, 0.5f, &towardMinusX},
                          {0.5, -0.5f, &towardMinusX},
                          {0.5, -0.5f, &towardPlusX}};
    Scene scene(MovementTask::Line, 1.0f, 2.0f);
    EXPECT_EQ(scene.task->GetPhase(), 0.5f);
    for (const Step& step : steps)
    {
        scene.Advance(step.share, 1.0);
        EXPECT_TRUE(Near(scene.Position(), {step.x, 0, 0}, 1e-5f)) << step.x;
        EXPECT_TRUE(Near(scene.system.Body::GetOrientation(), *step.facing, 1e-6f)) << step.x;
    }
}

TEST(MovementTaskTest, CircleStartsOnTheRightAndTurnsCounterClockwise)
{
    Scene scene(MovementTask::Circle, 1.0f, 4.0f);
    scene.Advance(1e-6, kPi);
    EXPECT_TRUE(Near(scene.Position(), {2.0f, 0.0f, 0.0f}, 1e-4f));
    scene.Advance(0.25, kPi);
    EXPECT_TRUE(Near(scene.Position(), CircleAt(0.25, 4.0), 1e-4f));
    EXPECT_GT(scene.Position().y, 1.9f);
}

// One long frame at a high speed covers many laps; the scene stays on the
// path however many.
TEST(MovementTaskTest, LongFramesKeepTheSceneOnItsPath)
{
    for (float speed : {100.0f, 10000.0f})
    {
        for (float dt : {0.37f, 1.0f})
        {
            Scene eight(MovementTask::FigureEight, speed, 0.5f);
            eight.task->Update(dt);
            const Vector3 p = eight.Position();
            const float fromLeft = Length(p - Vector3{-0.25f, 0, 0});
            const float fromRight = Length(p - Vector3{0.25f, 0, 0});
            EXPECT_NEAR(std::min(std::abs(fromLeft - 0.25f), std::abs(fromRight - 0.25f)), 0.0f,
                        1e-3f)
                << speed << " " << dt;
            EXPECT_LE(eight.task->GetPhase(), 1.0f);

            Scene circle(MovementTask::Circle, speed, 0.5f);
            circle.task->Update(dt);
            EXPECT_NEAR(Length(circle.Position()), 0.25f, 1e-4f) << speed << " " << dt;
            EXPECT_LE(circle.task->GetPhase(), 1.0f);

            Scene line(MovementTask::Line, speed, 0.5f);
            line.task->Update(dt);
            EXPECT_LE(std::abs(line.Position().x), 0.25f + 1e-5f) << speed << " " << dt;
            EXPECT_EQ(line.Position().y, 0.0f);
            EXPECT_LE(line.task->GetPhase(), 1.0f);
        }
    }
    // An even number of whole laps keeps the direction, an odd one turns it.
    Scene even(MovementTask::Line, 1.0f, 1.0f);
    even.task->Update(2.0f);
    EXPECT_EQ(static_cast<LineTask&>(*even.task).GetFrom(), 0);
    EXPECT_TRUE(Near(even.Position(), Vector3::Zero, 1e-6f));
    Scene odd(MovementTask::Line, 1.0f, 1.0f);
    odd.task->Update(1.0f);
    EXPECT_EQ(static_cast<LineTask&>(*odd.task).GetFrom(), 1);
    odd.task->Update(0.25f);
    EXPECT_TRUE(Near(odd.Position(), {-0.25f, 0, 0}, 1e-6f));
}

TEST(MovementTaskTest, NoSpeedNoScaleNoSystemNothingMoves)
{
    for (int mode : {MovementTask::FigureEight, MovementTask::Line, MovementTask::Circle})
    {
        Scene still(mode, 0.0f, 1.0f);
        still.system.Body::SetPosition({3, 4, 5});
        EXPECT_EQ(still.task->Update(0.5f), Flarion::TaskManager::TaskKeep);
        EXPECT_EQ(still.Position(), (Vector3{3, 4, 5}));
        Scene flat(mode, 1.0f, 0.0f);
        flat.task->Update(0.5f);
        EXPECT_EQ(flat.Position(), Vector3::Zero);

        std::unique_ptr<MovementTask> alone(MovementTask::Create(mode));
        alone->Start();
        EXPECT_EQ(alone->Update(0.5f), Flarion::TaskManager::TaskKeep);
        EXPECT_EQ(alone->Shutdown(), Flarion::TaskManager::TaskKeep);
        alone->Stop();
    }
    EXPECT_EQ(MovementTask::Create(-1), nullptr);
    EXPECT_EQ(MovementTask::Create(3), nullptr);
}

TEST(MovementTaskTest, StopPutsTheSceneBack)
{
    Scene scene(MovementTask::Line);
    scene.Advance(0.3, 1.0);
    ASSERT_NE(scene.Position(), Vector3::Zero);
    const Matrix4 moved = scene.system.Body::GetTransformation();
    scene.task->Stop();
    EXPECT_EQ(scene.Position(), Vector3::Zero);
    EXPECT_EQ(scene.system.Body::GetOrientation(), Quaternion::Identity);
    // The cached transformation follows.
    EXPECT_NE(scene.system.Body::GetTransformation(), moved);
    EXPECT_EQ(scene.system.Body::GetTransformation(), Matrix4{});
}

} // namespace
