/*
 * Turns mouse positions into an angle and paints that angle as one or two pointers. MoveTo takes
 * the pixel through Pixel2Angle, lets the observer adjust the result, and asks for a repaint;
 * paintEvent goes back through Angle2Pixel. The mode decides how angles are folded and whether a
 * pointer is drawn at all.
 */
#include "editors/angle_ctrl.h"

#include <QEvent>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace
{

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

} // namespace

AngleCtrlObserver::~AngleCtrlObserver() = default;

AngleCtrl::AngleCtrl(QWidget* parent) : DialCtrl(parent)
{
}

void AngleCtrl::SetAngle(float angle)
{
    // Infinity or NaN would never be brought into range by the steps below, so it counts as 0.
    if (!std::isfinite(angle))
        angle = 0.0f;
    float step = 0.0f;
    if (mode_ == FullCircle)
        step = kTwoPi;
    else if (mode_ == HalfCircle || mode_ == HalfCircle2)
        step = kHalfPi;
    if (step > 0.0f)
    {
        // Far out, stepping would take for ever (or never move the value).
        if (std::fabs(angle) > 64.0f * step)
            angle = std::fmod(angle, step);
        // Both tests are strict, so the limits themselves stay. In the full circle 7.0 becomes 7.0
        // - 6.283 = 0.717.
        while (angle > step)
            angle -= step;
        while (angle < -step)
            angle += step;
    }
    angle_ = angle;
}

QPoint AngleCtrl::Angle2Pixel(float angle) const
{
    const int w = width();
    const int h = height();
    // On a 96 by 96 control angle 0 gives (96, 48) and π/2 gives (48, 0); the sine is subtracted
    // because y grows downwards.
    const int px = w / 2 + static_cast<int>(std::cos(angle) * static_cast<float>(w) * 0.5f);
    const int py = h / 2 - static_cast<int>(std::sin(angle) * static_cast<float>(h) * 0.5f);
    return QPoint(px, py);
}

float AngleCtrl::Pixel2Angle(int px, int py) const
{
    const int cx = width() / 2;
    const int cy = height() / 2;
    // The centre has no direction, so it is given angle 0.
    if (px == cx && py == cy)
        return 0.0f;
    // atan2 keeps every quadrant apart; y grows downwards on the screen.
    double a = std::atan2(static_cast<double>(cy - py), static_cast<double>(px - cx));
    if (mode_ != FullCircle)
    {
        // A direction and its opposite are one line: fold onto −π/2 … π/2,
        // the vertical counting as +π/2.
        constexpr double half = std::numbers::pi / 2;
        // Up and to the left is 3π/4 and becomes -π/4; straight down is -π/2 and becomes +π/2.
        if (a > half)
            a -= std::numbers::pi;
        else if (a <= -half)
            a += std::numbers::pi;
    }
    return static_cast<float>(a);
}

void AngleCtrl::MoveTo(int px, int py)
{
    angle_ = Pixel2Angle(px, py);
    // The observer gets angle_ itself by reference, so what it writes there is kept and painted,
    // without passing through SetAngle.
    if (observer_)
        observer_->OnAngleChange(this, angle_);
    update();
}

void AngleCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintFace(painter);
    if (mode_ == Disabled)
        return;
    PaintPointer(painter, Angle2Pixel(angle_));
    // Half a turn either way ends at the same opposite point; the sign test only keeps the sum
    // nearer zero.
    if (mode_ == HalfCircle || mode_ == HalfCircle2)
        PaintPointer(painter, Angle2Pixel(angle_ > 0.0f ? angle_ + kPi : angle_ - kPi));
}

void AngleCtrl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
    {
        mode_ = isEnabled() && mode_ == Disabled ? FullCircle : Disabled;
        update();
    }
    DialCtrl::changeEvent(event);
}
