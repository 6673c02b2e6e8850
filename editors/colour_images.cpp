/*
 * Builds the chooser's pictures as 32-bit images and draws the markers on them. Some functions
 * return a new image, while the gradient and the markers write into the one passed in. The
 * gradient and pattern code treats each scan line as an array of QRgb, so an image handed to
 * FillSliderGradient must already have 32-bit pixels.
 */
#include "editors/colour_images.h"

#include <algorithm>

#include "editors/colour_conversion.h"

namespace ColourImages
{

namespace
{

QImage Blank(int width, int height)
{
    // Negative sizes count as 0, and an empty size gives a null image. Qt leaves the pixels of a
    // new image unset, so each caller has to write them all.
    return QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
}

} // namespace

QImage Filled(int width, int height, int r, int g, int b)
{
    QImage image = Blank(width, height);
    image.fill(qRgb(r, g, b));
    return image;
}

QImage ChooserField(int width, int height)
{
    QImage image = Blank(width, height);
    // A null image has height 0, so with an empty size the loops and their divisions by width and
    // height never run.
    for (int j = 0; j < image.height(); ++j)
    {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(j));
        const float saturation = 1.0f - static_cast<float>(j) / static_cast<float>(height);
        for (int i = 0; i < image.width(); ++i)
        {
            const float hue = static_cast<float>(i) / static_cast<float>(width) * 359.0f;
            float r = 0, g = 0, b = 0;
            ColourConversion::HsvToRgb(hue, saturation, 1.0f, r, g, b);
            row[i] = qRgb(ColourConversion::UnitToByte(r), ColourConversion::UnitToByte(g),
                          ColourConversion::UnitToByte(b));
        }
    }
    return image;
}

void FillSliderGradient(QImage& image, bool vertical, int r, int g, int b)
{
    const int w = image.width();
    const int h = image.height();
    for (int j = 0; j < h; ++j)
    {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(j));
        for (int i = 0; i < w; ++i)
        {
            if (vertical)
            {
                // Counts rows from the bottom, so the lowest is black. The top row gets (h - 1) /
                // h of the colour: with h = 4 and r = 200 the rows from the top are 150, 100, 50
                // and 0.
                const int n = h - j - 1;
                row[i] = qRgb(r * n / h, g * n / h, b * n / h);
            }
            else
            {
                row[i] = qRgb(r * i / w, g * i / w, b * i / w);
            }
        }
    }
}

QImage AlphaPattern(int width, int height)
{
    static const QRgb patches[2][5] = {
        {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
        {qRgb(0x40, 0x40, 0x40), qRgb(0xC0, 0xC0, 0xC0), qRgb(255, 0, 255), qRgb(255, 255, 0),
         qRgb(0, 255, 255)},
    };
    QImage image = Blank(width, height);
    image.fill(qRgb(0, 0, 0));
    const int patchWidth = width / 5;
    const int patchHeight = height / 2;
    // Pictures too small for whole patches stay black, which also avoids dividing by 0 below.
    // Otherwise leftover pixels join the last patch: at width 52 patches are 10 wide, and columns
    // 50 and 51 are held to index 4.
    if (patchWidth <= 0 || patchHeight <= 0)
        return image;
    for (int j = 0; j < image.height(); ++j)
    {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(j));
        const int patchRow = std::min(j / patchHeight, 1);
        for (int i = 0; i < image.width(); ++i)
            row[i] = patches[patchRow][std::min(i / patchWidth, 4)];
    }
    return image;
}

QImage BlendConstantAlpha(const QImage& pattern, const QImage& colour, int alpha)
{
    QImage result = pattern.convertToFormat(QImage::Format_RGB32);
    const QImage over = colour.convertToFormat(QImage::Format_RGB32);
    const int a = std::clamp(alpha, 0, 255);
    auto mix = [a](int src, int dst)
    {
        // Adding 127 rounds to the nearest integer: 255 over 0 at alpha 128 gives 32767 / 255, so
        // 128. Alpha 0 returns dst exactly and 255 returns src.
        return (src * a + dst * (255 - a) + 127) / 255;
    };
    // Only the area both pictures share is blended; beyond it the result keeps the pattern.
    const int w = std::min(result.width(), over.width());
    const int h = std::min(result.height(), over.height());
    for (int j = 0; j < h; ++j)
    {
        QRgb* dst = reinterpret_cast<QRgb*>(result.scanLine(j));
        const QRgb* src = reinterpret_cast<const QRgb*>(over.constScanLine(j));
        for (int i = 0; i < w; ++i)
            dst[i] = qRgb(mix(qRed(src[i]), qRed(dst[i])), mix(qGreen(src[i]), qGreen(dst[i])),
                          mix(qBlue(src[i]), qBlue(dst[i])));
    }
    return result;
}

void DrawChooserCross(QImage& image, int x, int y)
{
    const int w = image.width();
    const int h = image.height();
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    const QRgb black = qRgb(0, 0, 0);
    // The upper bound is exclusive, so x + 5 reaches four pixels to the right. At x = 2 the line
    // covers columns 0 to 6 without 2.
    for (int i = std::max(x - 4, 0); i < std::min(x + 5, w); ++i)
        if (i != x)
            image.setPixel(i, y, black);
    for (int j = std::max(y - 4, 0); j < std::min(y + 5, h); ++j)
        if (j != y)
            image.setPixel(x, j, black);
}

void DrawSliderMarker(QImage& image, bool vertical, int p)
{
    const int length = vertical ? image.width() : image.height();
    const int across = vertical ? image.height() : image.width();
    if (p < 0 || p >= across || length <= 0)
        return;
    const int half = length / 2;
    for (int t = 0; t < length; ++t)
    {
        // Distance from the nearer end. A length of 10 gives greys 0, 51, 102, 153, 204 and then
        // the same in reverse; a length of 1 has half = 0 and is drawn black.
        const int i = std::min(t, length - 1 - t);
        const int grey = half > 0 ? std::min(255 * i / half, 255) : 0;
        if (vertical)
            image.setPixel(t, p, qRgb(grey, grey, grey));
        else
            image.setPixel(p, t, qRgb(grey, grey, grey));
    }
}

} // namespace ColourImages
