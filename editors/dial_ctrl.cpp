/*
 * Draws a dial face and turns left-button mouse input into calls of MoveTo, which derived classes
 * implement along with IsActive. One flag, dragging_, carries the state between events: a press
 * sets it, moves and the release act on it, and EndDrag clears it. IsActive is asked again at each
 * of these events, so a control that turns inactive during a drag stops moving even while the flag
 * is still set.
 */
#include "editors/dial_ctrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

const float DialCtrl::cos45 = std::cos(0.7853982f);
const float DialCtrl::sin45 = std::sin(0.7853982f);

DialCtrl::DialCtrl(QWidget* parent) : QWidget(parent)
{
    // Key events go to the widget with the focus, so a click has to take it for Escape to reach
    // keyPressEvent.
    setFocusPolicy(Qt::ClickFocus);
}

void DialCtrl::PaintFace(QPainter& painter) const
{
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QColor ink = palette().color(QPalette::Text);
    painter.setPen(QPen(ink, 1));
    painter.setBrush(Qt::NoBrush);
    const int cx = w / 2;
    const int cy = h / 2;
    painter.fillRect(QRect(cx - 2, cy - 2, 4, 4), ink);
    painter.drawEllipse(QRect(0, 0, w - 1, h - 1));

    const float rx = static_cast<float>(w) * 0.5f;
    const float ry = static_cast<float>(h) * 0.5f;
    const float directions[8][2] = {{1, 0},  {cos45, sin45},   {0, 1},  {-cos45, sin45},
                                    {-1, 0}, {-cos45, -sin45}, {0, -1}, {cos45, -sin45}};
    // The directions have y pointing up while widget pixels have it pointing down, hence the
    // minus. In a 100 by 100 control {0, 1} gives a tick from (50, 0) to (50, 25).
    for (const auto& d : directions)
    {
        const QPointF rim(cx + d[0] * rx, cy - d[1] * ry);
        const QPointF inner(cx + d[0] * rx * 0.5f, cy - d[1] * ry * 0.5f);
        painter.drawLine(rim, inner);
    }
}

void DialCtrl::PaintPointer(QPainter& painter, const QPoint& end) const
{
    const QPoint centre(width() / 2, height() / 2);
    painter.setPen(QPen(palette().color(QPalette::Text), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(centre, end);
    painter.drawRect(QRect(end.x() - 2, end.y() - 2, 4, 4));
}

void DialCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && IsActive())
    {
        dragging_ = true;
        const QPoint p = event->position().toPoint();
        MoveTo(p.x(), p.y());
    }
    QWidget::mousePressEvent(event);
}

void DialCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // A release the control never saw (another window took the mouse).
    if (dragging_ && !(event->buttons() & Qt::LeftButton))
        EndDrag();
    if (dragging_ && IsActive())
    {
        const QPoint p = event->position().toPoint();
        MoveTo(p.x(), p.y());
    }
    QWidget::mouseMoveEvent(event);
}

void DialCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        // The last position is reported before EndDrag, so IsDragging() is still true inside that
        // MoveTo.
        if (dragging_ && IsActive())
        {
            const QPoint p = event->position().toPoint();
            MoveTo(p.x(), p.y());
        }
        EndDrag();
    }
    QWidget::mouseReleaseEvent(event);
}

void DialCtrl::keyPressEvent(QKeyEvent* event)
{
    // An Escape that ends a drag stops here: the base class would pass it on to the parent, and a
    // QDialog closes on it.
    if (event->key() == Qt::Key_Escape && dragging_)
    {
        EndDrag();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DialCtrl::focusOutEvent(QFocusEvent* event)
{
    EndDrag();
    QWidget::focusOutEvent(event);
}

void DialCtrl::hideEvent(QHideEvent* event)
{
    EndDrag();
    QWidget::hideEvent(event);
}

void DialCtrl::EndDrag()
{
    dragging_ = false;
}
