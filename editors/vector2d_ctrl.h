#pragma once

#include "editors/dial_ctrl.h"
#include "foundation/math/vector.h"

class Vector2DCtrl;

// Hears the point of a Vector2DCtrl being moved, and may change it.
class FLARX_API Vector2DCtrlObserver
{
public:
    virtual ~Vector2DCtrlObserver();
    virtual void OnPointChange(Vector2DCtrl* control, float& x, float& y) = 0;
};

// A direction picker: a point in the unit disc, (0, 0) at the centre, +y
// up. Dragging moves the point (kept inside the disc); a disabled control
// shows no pointer and takes no input.
class FLARX_API Vector2DCtrl : public DialCtrl
{
public:
    explicit Vector2DCtrl(QWidget* parent = nullptr);

    float GetX() const { return vector_.x; }
    float GetY() const { return vector_.y; }
    const Vector2& GetVec() const { return vector_; }
    // Each limited to −1 … 1; repaints.
    void SetX(float x);
    void SetY(float y);

    void SetObserver(Vector2DCtrlObserver* observer) { observer_ = observer; }
    Vector2DCtrlObserver* GetObserver() const { return observer_; }
    bool IsControlEnabled() const { return enabled_; }

    // Between the unit square and client pixels.
    QPoint Point2Pixel(float x, float y) const;
    Vector2 Pixel2Point(int px, int py) const;

    QSize sizeHint() const override { return QSize(96, 96); }

protected:
    bool IsActive() const override { return enabled_; }
    void MoveTo(int px, int py) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool enabled_;
    Vector2 vector_;
    Vector2DCtrlObserver* observer_ = nullptr;
};
