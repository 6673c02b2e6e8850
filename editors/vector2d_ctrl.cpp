/*
 * Keeps a point and converts it between control pixels and the range −1 to 1. MoveTo turns a pixel
 * into a point, lets the observer change it, then pulls it back into the unit disc. SetX and SetY
 * do not call the observer, so an observer may use them freely.
 */
#include "editors/vector2d_ctrl.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

Vector2DCtrlObserver::~Vector2DCtrlObserver() = default;

Vector2DCtrl::Vector2DCtrl(QWidget* parent) : DialCtrl(parent), enabled_(isEnabled())
{
}

void Vector2DCtrl::SetX(float x)
{
    vector_.x = std::clamp(x, -1.0f, 1.0f);
    update();
}

void Vector2DCtrl::SetY(float y)
{
    vector_.y = std::clamp(y, -1.0f, 1.0f);
    update();
}

QPoint Vector2DCtrl::Point2Pixel(float x, float y) const
{
    const int w = width();
    const int h = height();
    // An odd size would put the origin off centre: at height 97 the formula below gives 97 − 48 =
    // 49 instead of 48.
    if (x == 0.0f && y == 0.0f)
        return QPoint(w / 2, h / 2);
    const int px = static_cast<int>((x + 1.0f) * static_cast<float>(w) * 0.5f);
    const int py = h - static_cast<int>((y + 1.0f) * static_cast<float>(h) * 0.5f);
    return QPoint(px, py);
}

Vector2 Vector2DCtrl::Pixel2Point(int px, int py) const
{
    // At least 1, so a control without size does not divide by zero.
    const float w = static_cast<float>(std::max(width(), 1));
    const float h = static_cast<float>(std::max(height(), 1));
    return {static_cast<float>(px) * 2.0f / w - 1.0f, 1.0f - static_cast<float>(py) * 2.0f / h};
}

void Vector2DCtrl::MoveTo(int px, int py)
{
    vector_ = Pixel2Point(px, py);
    // The observer gets references to the stored point before it is limited to the disc, so the
    // test below measures whatever the observer left there.
    if (observer_)
        observer_->OnPointChange(this, vector_.x, vector_.y);
    const float lengthSquared = LengthSquared(vector_);
    if (lengthSquared > 1.0f)
        vector_ /= std::sqrt(lengthSquared);
    update();
}

void Vector2DCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintFace(painter);
    if (enabled_)
        PaintPointer(painter, Point2Pixel(vector_.x, vector_.y));
}

void Vector2DCtrl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
    {
        enabled_ = isEnabled();
        update();
    }
    DialCtrl::changeEvent(event);
}
