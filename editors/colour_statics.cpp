/*
 * Keeps a base image for each control and paints whatever Shown returns inside the frame.
 * CreateImage sets the size and builds that image, and SetColour refills it where the control
 * shows its colour. Markers and the alpha blend are added to a copy at paint time, so moving a
 * marker needs a repaint but no rebuilt image.
 */
#include "editors/colour_statics.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "editors/colour_images.h"

// CFillStatic

CFillStatic::CFillStatic(QWidget* parent) : QWidget(parent)
{
}

void CFillStatic::CreateImage(int cx, int cy)
{
    width_ = std::max(cx, 0);
    height_ = std::max(cy, 0);
    image_ = ColourImages::Filled(width_, height_, red_, green_, blue_);
    // sizeHint reads width_ and height_, so both must be set first. An image of 100 × 20 makes a
    // widget of 106 × 26.
    setFixedSize(sizeHint());
    update();
}

void CFillStatic::SetColour(int r, int g, int b)
{
    red_ = r;
    green_ = g;
    blue_ = b;
    if (image_.isNull())
        return;
    image_.fill(qRgb(r, g, b));
    update();
}

QSize CFillStatic::sizeHint() const
{
    return QSize(width_ + 2 * kInset, height_ + 2 * kInset);
}

void CFillStatic::UpdateImageRect(const QRect& rect)
{
    update(rect.translated(kInset, kInset));
}

void CFillStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = 2;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
    painter.drawImage(kInset, kInset, Shown());
}

// CAlphaFillStatic

CAlphaFillStatic::CAlphaFillStatic(QWidget* parent) : CFillStatic(parent)
{
}

void CAlphaFillStatic::CreateImage(int cx, int cy)
{
    // The base call comes first because it stores the limited sizes that the pattern is built
    // from.
    CFillStatic::CreateImage(cx, cy);
    pattern_ = ColourImages::AlphaPattern(width_, height_);
}

QImage CAlphaFillStatic::Shown() const
{
    if (image_.isNull() || pattern_.isNull())
        return image_;
    return ColourImages::BlendConstantAlpha(pattern_, image_, alpha_);
}

// CSliderStatic

CSliderStatic::CSliderStatic(bool vertical, QWidget* parent)
    : CFillStatic(parent), vertical_(vertical)
{
}

void CSliderStatic::SetColour(int r, int g, int b)
{
    red_ = r;
    green_ = g;
    blue_ = b;
    if (image_.isNull())
        return;
    // The inherited CreateImage fills the image with one flat colour, so the ramp appears only
    // once SetColour runs after it.
    ColourImages::FillSliderGradient(image_, vertical_, r, g, b);
    update();
}

void CSliderStatic::SetMarker(int position)
{
    // The old line and the new one, a pixel either side.
    auto band = [this](int p)
    {
        return vertical_ ? QRect(0, p - 1, width_, 3) : QRect(p - 1, 0, 3, height_);
    };
    // The old band must be marked before marker_ changes, or the previous line would stay on
    // screen.
    UpdateImageRect(band(marker_));
    UpdateImageRect(band(position));
    marker_ = position;
}

QImage CSliderStatic::Shown() const
{
    // QImage shares its pixels until one copy is written to, so drawing the marker detaches this
    // copy and leaves image_ without it.
    QImage shown = image_;
    ColourImages::DrawSliderMarker(shown, vertical_, marker_);
    return shown;
}

// CChooserStatic

CChooserStatic::CChooserStatic(QWidget* parent) : CFillStatic(parent)
{
}

void CChooserStatic::CreateImage(int cx, int cy)
{
    CFillStatic::CreateImage(cx, cy);
    // Replaces the flat fill made by the base class, whose call is still needed for the sizes and
    // the widget's fixed size.
    image_ = ColourImages::ChooserField(width_, height_);
}

void CChooserStatic::SetColour(int r, int g, int b)
{
    red_ = r;
    green_ = g;
    blue_ = b;
}

void CChooserStatic::SetMarker(int x, int y)
{
    // Ten pixels from -5 run to +4, which covers the cross's four pixels on either side.
    UpdateImageRect(QRect(markerX_ - 5, markerY_ - 5, 10, 10));
    markerX_ = std::clamp(x, 0, width_);
    markerY_ = std::clamp(y, 0, height_);
    UpdateImageRect(QRect(markerX_ - 5, markerY_ - 5, 10, 10));
}

QImage CChooserStatic::Shown() const
{
    QImage shown = image_;
    ColourImages::DrawChooserCross(shown, markerX_, markerY_);
    return shown;
}
