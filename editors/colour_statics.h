#pragma once

#include <QImage>
#include <QWidget>

#include "platform/export.h"

// The picture controls of the colour chooser. Each shows an image inside a
// sunken frame kInset pixels wide and takes the size of its image; the
// dialog handles their mouse input (its event filter), in image coordinates
// (widget coordinates less kInset).

// A patch of one colour: a swatch or the opaque preview.
class FLARX_API CFillStatic : public QWidget
{
public:
    static constexpr int kInset = 3;

    explicit CFillStatic(QWidget* parent = nullptr);

    // Replaces the image by a new one of cx × cy, filled with the current
    // colour.
    virtual void CreateImage(int cx, int cy);
    // Stores the colour and, when there is an image, fills it and shows it.
    virtual void SetColour(int r, int g, int b);

    int GetImageWidth() const { return width_; }
    int GetImageHeight() const { return height_; }
    int GetRed() const { return red_; }
    int GetGreen() const { return green_; }
    int GetBlue() const { return blue_; }
    const QImage& GetImage() const { return image_; }
    // What the control shows inside its frame.
    virtual QImage Shown() const { return image_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Repaints part of the image (image coordinates).
    void UpdateImageRect(const QRect& rect);

    int width_ = 0;
    int height_ = 0;
    QImage image_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
};

// The colour over a pattern with its alpha.
class FLARX_API CAlphaFillStatic : public CFillStatic
{
public:
    explicit CAlphaFillStatic(QWidget* parent = nullptr);

    // The colour image and the pattern of the same size; SetColour fills
    // the colour image only.
    void CreateImage(int cx, int cy) override;
    // 0 (clear) … 255 (opaque); repaint to show it.
    void SetAlpha(int alpha) { alpha_ = alpha; }
    int GetAlpha() const { return alpha_; }
    const QImage& GetPattern() const { return pattern_; }
    QImage Shown() const override;

private:
    int alpha_ = 255;
    QImage pattern_;
};

// A ramp from black to the colour with a marker line.
class FLARX_API CSliderStatic : public CFillStatic
{
public:
    explicit CSliderStatic(bool vertical, QWidget* parent = nullptr);

    // Fills the image with the ramp.
    void SetColour(int r, int g, int b) override;
    // Moves the marker (a column of a horizontal slider, a row of a
    // vertical one).
    void SetMarker(int position);
    int GetMarker() const { return marker_; }
    bool IsVertical() const { return vertical_; }
    QImage Shown() const override;

private:
    int marker_ = 0;
    bool vertical_;
};

// The hue-saturation field with a cross marker.
class FLARX_API CChooserStatic : public CFillStatic
{
public:
    explicit CChooserStatic(QWidget* parent = nullptr);

    // Builds the field.
    void CreateImage(int cx, int cy) override;
    // The field has its own colours: only the colour is stored.
    void SetColour(int r, int g, int b) override;
    // x limited to 0 … width, y to 0 … height.
    void SetMarker(int x, int y);
    int GetMarkerX() const { return markerX_; }
    int GetMarkerY() const { return markerY_; }
    QImage Shown() const override;

private:
    int markerX_ = 0;
    int markerY_ = 0;
};
