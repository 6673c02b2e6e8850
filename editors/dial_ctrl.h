#pragma once

#include <QWidget>

#include "platform/export.h"

// The round face the direction and angle pickers share: a circle filling
// the control, ticks every 45 degrees from the rim to half the radius, a
// dot at the centre, and a pointer from the centre. The left button drags
// the pointer; a drag ends when the button comes up, on Escape, when the
// control loses the focus and when it is hidden.
class FLARX_API DialCtrl : public QWidget
{
public:
    // cos and sin of 0.7853982, for the diagonal ticks.
    static const float cos45;
    static const float sin45;

    bool IsDragging() const { return dragging_; }

protected:
    explicit DialCtrl(QWidget* parent);

    // Whether the mouse moves the pointer.
    virtual bool IsActive() const = 0;
    // The pointer goes to (px, py), client pixels.
    virtual void MoveTo(int px, int py) = 0;

    // The background, the circle, the ticks and the centre dot.
    void PaintFace(QPainter& painter) const;
    // A line from the centre to `end` with a 4 × 4 box around it.
    void PaintPointer(QPainter& painter, const QPoint& end) const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void EndDrag();

    bool dragging_ = false;
};
