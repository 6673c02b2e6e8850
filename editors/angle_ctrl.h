#pragma once

#include "editors/dial_ctrl.h"

class AngleCtrl;

// Hears the angle of an AngleCtrl being moved, and may change it.
class FLARX_API AngleCtrlObserver
{
public:
    virtual ~AngleCtrlObserver();
    virtual void OnAngleChange(AngleCtrl* control, float& angle) = 0;
};

// An angle picker (radians, 0 pointing right, counter-clockwise). In the
// full-circle mode the pointer goes all the way round; the half-circle
// modes pick a direction and its opposite (−π/2 … π/2); a disabled control
// shows no pointer and takes no input.
class FLARX_API AngleCtrl : public DialCtrl
{
public:
    enum Mode
    {
        FullCircle = 0,
        HalfCircle = 1,
        HalfCircle2 = 2,
        Disabled = 3,
    };

    explicit AngleCtrl(QWidget* parent = nullptr);

    Mode GetMode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }
    float GetAngle() const { return angle_; }
    // Brought into −2π … 2π (full circle) or −π/2 … π/2 (half circles);
    // repaint to show it.
    void SetAngle(float angle);

    void SetObserver(AngleCtrlObserver* observer) { observer_ = observer; }
    AngleCtrlObserver* GetObserver() const { return observer_; }

    // Between angles and client pixels.
    QPoint Angle2Pixel(float angle) const;
    float Pixel2Angle(int px, int py) const;

    QSize sizeHint() const override { return QSize(96, 96); }

protected:
    bool IsActive() const override { return mode_ != Disabled; }
    void MoveTo(int px, int py) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Mode mode_ = FullCircle;
    float angle_ = 0.0f;
    AngleCtrlObserver* observer_ = nullptr;
};
