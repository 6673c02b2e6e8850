// The direction and angle pickers: pixel arithmetic, drags, and what the
// controls draw.
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

#include "editors/angle_ctrl.h"
#include "editors/vector2d_ctrl.h"
#include "editors_test_support.h"

namespace
{

// Stores the point as the control proposes it, before any halving, so seen shows what was reported
// and GetVec what came of it. The references are the observer's way to change the point.
struct PointRecorder : Vector2DCtrlObserver
{
    void OnPointChange(Vector2DCtrl*, float& x, float& y) override
    {
        seen.push_back({x, y});
        if (halve)
            x *= 0.5f, y *= 0.5f;
    }
    std::vector<Vector2> seen;
    bool halve = false;
};

// Leaves the angle as it is, so the size of seen is a plain count of the reports.
struct AngleRecorder : AngleCtrlObserver
{
    void OnAngleChange(AngleCtrl*, float& angle) override { seen.push_back(angle); }
    std::vector<float> seen;
};

} // namespace

TEST(Vector2DCtrl, PixelsAndPoints)
{
    Vector2DCtrl control;
    // An edge of 96 puts the centre at 48 with 48 pixels to the unit, and y grows upwards: 0.5
    // across is 48 + 24 = 72. These values are exact in float, hence the exact comparisons.
    control.resize(96, 96);
    EXPECT_EQ(control.Point2Pixel(0, 0), QPoint(48, 48));
    EXPECT_EQ(control.Point2Pixel(1, 1), QPoint(96, 0));
    EXPECT_EQ(control.Point2Pixel(-1, -1), QPoint(0, 96));
    EXPECT_EQ(control.Point2Pixel(0.5f, 0), QPoint(72, 48));
    EXPECT_EQ(control.Pixel2Point(72, 24), (Vector2{0.5f, 0.5f}));
    // The setters limit each coordinate to -1..1 by itself. The result (1, -1) lies outside the
    // unit circle, unlike a point that is dragged.
    control.SetX(3);
    control.SetY(-7);
    EXPECT_EQ(control.GetVec(), (Vector2{1, -1}));
}

TEST(Vector2DCtrl, DraggingMovesThePointInsideTheDisc)
{
    Vector2DCtrl control;
    control.resize(96, 96);
    PointRecorder observer;
    control.SetObserver(&observer);
    EditorsTest::ShowAndSettle(control);
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, QPoint(72, 48));
    EXPECT_TRUE(control.IsDragging());
    EXPECT_EQ(control.GetVec(), (Vector2{0.5f, 0}));
    // Out in the corner: the point is brought back onto the circle.
    QTest::mouseMove(&control, QPoint(96, 0));
    // Pixel (96, 0) is the point (1, 1), of length √2; dividing by that length leaves √0.5 in each
    // coordinate.
    EXPECT_NEAR(control.GetX(), std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(control.GetY(), std::sqrt(0.5f), 1e-6);
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, QPoint(48, 0));
    EXPECT_FALSE(control.IsDragging());
    // The release position counts too: (48, 0) gives (0, 1), not the corner of the last move.
    EXPECT_EQ(control.GetVec(), (Vector2{0, 1}));
    ASSERT_GE(observer.seen.size(), 2u);
    EXPECT_EQ(observer.seen.front(), (Vector2{0.5f, 0}));

    // The observer may change the point.
    observer.halve = true;
    // The pixel gives (1, 0) and the observer halves it. Press and release both start from the
    // pixel, not from the stored point, so the halving doesn't add up to 0.25.
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint(96, 48));
    EXPECT_EQ(control.GetVec(), (Vector2{0.5f, 0}));

    // Disabled: no input, no pointer.
    control.setEnabled(false);
    EXPECT_FALSE(control.IsControlEnabled());
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint(0, 48));
    EXPECT_EQ(control.GetVec(), (Vector2{0.5f, 0}));
}

TEST(AngleCtrl, ClicksInEveryQuadrantGiveTheirAngles)
{
    AngleCtrl control;
    control.resize(100, 100);
    const double pi = std::numbers::pi;
    struct Case
    {
        QPoint pixel;
        double full; // full circle
        double half; // a direction and its opposite
    };
    // Rows are given in pixels, where y grows downwards, so points above the centre have positive
    // angles. The half circle folds the left side over by pi: 3π/4 becomes -π/4, and straight down
    // becomes π/2. The centre has no direction and counts as 0.
    const Case cases[] = {
        {{50, 50}, 0, 0},
        {{90, 50}, 0, 0},                // on the row, right
        {{10, 50}, pi, 0},               // on the row, left
        {{50, 10}, pi / 2, pi / 2},      // on the column, above
        {{50, 90}, -pi / 2, pi / 2},     // on the column, below
        {{80, 20}, pi / 4, pi / 4},      // upper right
        {{20, 20}, 3 * pi / 4, -pi / 4}, // upper left
        {{20, 80}, -3 * pi / 4, pi / 4}, // lower left
        {{80, 80}, -pi / 4, -pi / 4},    // lower right
    };
    for (const Case& c : cases)
    {
        // Pixel2Angle depends on the mode, so it is set anew before each conversion.
        control.SetMode(AngleCtrl::FullCircle);
        EXPECT_NEAR(control.Pixel2Angle(c.pixel.x(), c.pixel.y()), c.full, 1e-6)
            << c.pixel.x() << "," << c.pixel.y();
        control.SetMode(AngleCtrl::HalfCircle);
        EXPECT_NEAR(control.Pixel2Angle(c.pixel.x(), c.pixel.y()), c.half, 1e-6)
            << c.pixel.x() << "," << c.pixel.y();
    }
    control.SetMode(AngleCtrl::FullCircle);
    EXPECT_EQ(control.Pixel2Angle(50, 10), 1.5707964f);
    EXPECT_EQ(control.Pixel2Angle(10, 50), 3.1415927f);
    // The way back lands on the rim: 50 + 50 across for angle 0, the top edge for π/2.
    EXPECT_EQ(control.Angle2Pixel(0), QPoint(100, 50));
    EXPECT_EQ(control.Angle2Pixel(static_cast<float>(pi / 2)), QPoint(50, 0));
}

TEST(AngleCtrl, AnglesAreBroughtIntoRange)
{
    AngleCtrl control;
    control.SetAngle(7.0f);
    EXPECT_NEAR(control.GetAngle(), 7.0f - 6.2831855f, 1e-6);
    // Two turns would leave about -7.43, still below -2π; it takes a third to reach about -1.15.
    control.SetAngle(-20.0f);
    EXPECT_GE(control.GetAngle(), -6.2831855f);
    // Floats of this size lie much further apart than 2π, so taking off one turn at a time would
    // never change the value.
    control.SetAngle(1e30f); // far out: no endless stepping
    EXPECT_LE(std::fabs(control.GetAngle()), 6.2831855f);
    control.SetMode(AngleCtrl::HalfCircle2);
    control.SetAngle(2.0f);
    // This mode wraps by a quarter turn, 2 to about 0.43, but keeps the upper limit itself instead
    // of turning it into 0.
    EXPECT_NEAR(control.GetAngle(), 2.0f - 1.5707964f, 1e-6);
    control.SetAngle(1.5707964f);
    EXPECT_EQ(control.GetAngle(), 1.5707964f);
}

TEST(AngleCtrl, DragsReportAndEnablingSwitchesTheMode)
{
    AngleCtrl control;
    control.resize(100, 100);
    AngleRecorder observer;
    control.SetObserver(&observer);
    EditorsTest::ShowAndSettle(control);
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    QTest::mouseMove(&control, QPoint(10, 50));
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, QPoint(50, 90));
    // Press, move and release report once each, with the angle of their own position.
    ASSERT_EQ(observer.seen.size(), 3u);
    EXPECT_FLOAT_EQ(observer.seen[0], 1.5707964f);
    EXPECT_FLOAT_EQ(observer.seen[1], 3.1415927f);
    EXPECT_FLOAT_EQ(control.GetAngle(), -1.5707964f);

    control.SetMode(AngleCtrl::Disabled);
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint(90, 50));
    EXPECT_EQ(observer.seen.size(), 3u);
    control.setEnabled(false);
    EXPECT_EQ(control.GetMode(), AngleCtrl::Disabled);
    control.setEnabled(true);
    EXPECT_EQ(control.GetMode(), AngleCtrl::FullCircle);
    control.SetMode(AngleCtrl::HalfCircle);
    control.setEnabled(false);
    control.setEnabled(true);
    // The half circle isn't remembered: enabling always selects the full circle, so another mode
    // has to be set afterwards.
    EXPECT_EQ(control.GetMode(), AngleCtrl::FullCircle);
}

TEST(AngleCtrl, ThePointerIsDrawnWhereTheAngleSays)
{
    AngleCtrl control;
    control.resize(100, 100);
    const QRgb ink = control.palette().color(QPalette::Text).rgb();
    // One angle for each quadrant; a swapped axis or sign would put the pointer in the wrong one.
    for (float degrees : {30.0f, 135.0f, 250.0f, -60.0f})
    {
        const float angle = degrees * 3.1415927f / 180.0f;
        control.SetAngle(angle);
        const QImage image = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Along the pointer, inside the ticks, and not opposite it.
        EXPECT_TRUE(EditorsTest::InkAlong(image, std::cos(angle), std::sin(angle), 0.3f, ink))
            << degrees;
        EXPECT_FALSE(EditorsTest::InkAlong(image, -std::cos(angle), -std::sin(angle), 0.3f, ink))
            << degrees;
    }
    // A half-circle control also points the opposite way.
    control.SetMode(AngleCtrl::HalfCircle);
    control.SetAngle(0.5f);
    const QImage both = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(EditorsTest::InkAlong(both, std::cos(0.5f), std::sin(0.5f), 0.3f, ink));
    EXPECT_TRUE(EditorsTest::InkAlong(both, -std::cos(0.5f), -std::sin(0.5f), 0.3f, ink));
}
