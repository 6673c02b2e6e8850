/*
 * Holds one colour as two sets of integers in a single array and keeps them in step. Typing or
 * picking in one set recomputes the other through RgbChanged or HsvChanged; alpha stands apart
 * from both. Each such change returns the bits of the parts to repaint, which the caller has to
 * act on. The marker methods go the other way, from the stored integers to pixel positions.
 */
#include "editors/colour_chooser_state.h"

#include <algorithm>

#include "editors/colour_conversion.h"
#include "platform/numbers.h"

using namespace ColourConversion;

const std::uint8_t ColourChooserState::kSwatches[kSwatchCount][3] = {
    {255, 255, 255}, {255, 0, 0},   {0, 255, 0},   {0, 0, 255},   {255, 128, 0}, {255, 0, 255},
    {0, 255, 255},   {255, 255, 0}, {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {0, 0, 128},
    {128, 64, 0},    {128, 0, 128}, {0, 128, 128}, {128, 128, 0},
};

void ColourChooserState::SetFromUnits(float r, float g, float b, float a)
{
    values_[Red] = UnitToByte(r);
    values_[Green] = UnitToByte(g);
    values_[Blue] = UnitToByte(b);
    values_[Alpha] = UnitToByte(a);
    RgbChanged();
}

void ColourChooserState::GetUnits(float& r, float& g, float& b, float& a) const
{
    auto unit = [](int byte)
    {
        return std::clamp(static_cast<float>(byte) * kByteUnit, 0.0f, 1.0f);
    };
    r = unit(values_[Red]);
    g = unit(values_[Green]);
    b = unit(values_[Blue]);
    a = unit(values_[Alpha]);
}

void ColourChooserState::RgbChanged()
{
    const HsvInts hsv = HsvFromRgbBytes(values_[Red], values_[Green], values_[Blue]);
    values_[Hue] = hsv.hue;
    values_[Saturation] = hsv.saturation;
    values_[Value] = hsv.value;
}

// Hue, saturation and value stay as set instead of being read back from the rounded bytes, so a
// hue chosen while the colour is grey or black survives. RgbChanged would reset it to 0.
void ColourChooserState::HsvChanged()
{
    RgbBytesFromHsv(values_[Hue], values_[Saturation], values_[Value], values_[Red], values_[Green],
                    values_[Blue]);
}

unsigned ColourChooserState::Type(Field field, const CString& text, bool& corrected)
{
    const CString head = text.Left(16);
    int number = Platform::ParseInt(head.view());
    const int typed = number;
    // The test on the first character catches "-0", which reads as 0 and would otherwise stay in
    // the edit.
    if (head.GetAt(0) == '-' || number < 0)
        number = 0;
    if (field == Hue)
    {
        if (number == 360)
            number = 0;
        else if (number > 360)
            number = 359;
    }
    else if (number > 255)
    {
        number = 255;
    }
    // Numbers are compared, not texts: 300 for red becomes 255 and is written back, while "007"
    // reads as 7 and stays as typed.
    corrected = number != typed || head.GetAt(0) == '-';
    values_[field] = number;

    // Each case leaves out the edits of the group being typed in. Value also leaves out
    // ValueColour, because the slider's ramp is drawn at full value whatever the current one is.
    switch (field)
    {
    case Red:
    case Green:
    case Blue:
        RgbChanged();
        return ChooserMarker | ValueMarker | ValueColour | PreviewColour | AlphaPreviewColour |
               HsvEdits;
    case Alpha:
        return AlphaMarker | AlphaPreviewColour | AlphaPreviewAlpha;
    case Hue:
    case Saturation:
        HsvChanged();
        return ChooserMarker | ValueColour | PreviewColour | AlphaPreviewColour | RgbEdits;
    case Value:
        HsvChanged();
        return ChooserMarker | ValueMarker | PreviewColour | AlphaPreviewColour | RgbEdits;
    default:
        return 0;
    }
}

unsigned ColourChooserState::PickSwatch(int index)
{
    if (index < 0 || index >= kSwatchCount)
        return 0;
    values_[Red] = kSwatches[index][0];
    values_[Green] = kSwatches[index][1];
    values_[Blue] = kSwatches[index][2];
    RgbChanged();
    return Everything;
}

unsigned ColourChooserState::PickChooser(int x, int y, int width, int height)
{
    // Dividing by width - 1 makes the last column hue 359. The hue is not limited here, so x must
    // lie in 0 … width - 1. For width 181, x = 90 gives 32310 / 180, cut to 179.
    values_[Hue] = width > 1 ? x * 359 / (width - 1) : 0;
    values_[Saturation] =
        height > 1
            ? TruncClamped((1.0f - static_cast<float>(y) / static_cast<float>(height - 1)) * 255.0f,
                           0, 255)
            : 255;
    HsvChanged();
    return ChooserMarker | ValueColour | PreviewColour | AlphaPreviewColour | AlphaPreviewAlpha |
           RgbEdits | HsvEdits;
}

unsigned ColourChooserState::PickValue(int x, int width)
{
    values_[Value] = width > 1 ? x * 255 / (width - 1) : 255;
    HsvChanged();
    return ValueMarker | ValueColour | PreviewColour | AlphaPreviewColour | AlphaPreviewAlpha |
           RgbEdits | HsvEdits;
}

unsigned ColourChooserState::PickAlpha(int y, int height)
{
    // The top row is opaque and the last row 0. Fewer than two rows leave nothing to divide by, so
    // alpha becomes 255.
    values_[Alpha] =
        height > 1
            ? TruncClamped((1.0f - static_cast<float>(y) / static_cast<float>(height - 1)) * 255.0f,
                           0, 255)
            : 255;
    return AlphaMarker | AlphaPreviewAlpha | AlphaEdit;
}

void ColourChooserState::ChooserMarkerAt(int width, int height, int& x, int& y) const
{
    // Reverses PickChooser with the factor 1/359: hue 90 on width 181 gives 16200 / 359 = 45.1, so
    // column 45. The upper limit never drops below 0, even for an empty control.
    x = TruncClamped(static_cast<float>(width - 1) * static_cast<float>(values_[Hue]) *
                         0.0027855153f,
                     0, std::max(width - 1, 0));
    y = TruncClamped((1.0f - static_cast<float>(values_[Saturation]) * kByteUnit) *
                         static_cast<float>(height - 1),
                     0, std::max(height - 1, 0));
}

int ColourChooserState::ValueMarkerAt(int width) const
{
    return TruncClamped(static_cast<float>(width - 1) * static_cast<float>(values_[Value]) *
                            kByteUnit,
                        0, std::max(width - 1, 0));
}

int ColourChooserState::AlphaMarkerAt(int height) const
{
    return TruncClamped((1.0f - static_cast<float>(values_[Alpha]) * kByteUnit) *
                            static_cast<float>(height - 1),
                        0, std::max(height - 1, 0));
}

void ColourChooserState::ValueSliderColour(int& r, int& g, int& b) const
{
    RgbBytesFromHsv(values_[Hue], values_[Saturation], 255, r, g, b);
}
