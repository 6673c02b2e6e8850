#pragma once

#include <cstdint>

#include "platform/cstring.h"
#include "platform/export.h"

// What the colour chooser knows, apart from its widgets: the colour as
// integers (red, green, blue, alpha 0 … 255; hue 0 … 359, saturation and
// value 0 … 255), the rules that keep the two views of it in step, and which
// parts of the dialog each change repaints.
class FLARX_API ColourChooserState
{
public:
    // Parts of the dialog to bring up to date after a change.
    enum Refresh : unsigned
    {
        ChooserMarker = 1,
        ValueMarker = 2,
        ValueColour = 4,
        AlphaMarker = 8,
        PreviewColour = 16,
        AlphaPreviewColour = 32,
        AlphaPreviewAlpha = 64,
        RgbEdits = 128,
        AlphaEdit = 256,
        HsvEdits = 512,
        Everything = 1023,
    };

    enum Field
    {
        Red,
        Green,
        Blue,
        Alpha,
        Hue,
        Saturation,
        Value,
        FieldCount,
    };

    static constexpr int kSwatchCount = 16;
    // The basic colours, red, green and blue, in swatch order.
    static const std::uint8_t kSwatches[kSwatchCount][3];

    // Takes the colour from unit values: each integer trunc(x · 255), then
    // hue, saturation and value from red, green and blue.
    void SetFromUnits(float r, float g, float b, float a);
    // Each integer · 1/255, limited to 0 … 1.
    void GetUnits(float& r, float& g, float& b, float& a) const;

    int Get(Field field) const { return values_[field]; }
    void Set(Field field, int value) { values_[field] = value; }
    // The range an entry of the field must lie in.
    static int Maximum(Field field) { return field == Hue ? 359 : 255; }

    // Hue, saturation and value from red, green and blue, and back.
    void RgbChanged();
    void HsvChanged();

    // The user typed `text` into the field's edit: the number is read as
    // atoi reads it (at most 16 characters). Negative numbers and texts
    // starting with '-' become 0, numbers above 255 become 255; a hue of
    // 360 becomes 0 and one above 360 becomes 359. `corrected` tells
    // whether the number must be written back into the edit. Returns the
    // parts to refresh.
    unsigned Type(Field field, const CString& text, bool& corrected);

    // A click on a basic colour; on the hue-saturation field at (x, y) of
    // a field w × h; on the value slider at x of w; on the alpha slider at
    // y of h.
    unsigned PickSwatch(int index);
    unsigned PickChooser(int x, int y, int width, int height);
    unsigned PickValue(int x, int width);
    unsigned PickAlpha(int y, int height);

    // Where the markers go on controls of the given sizes, and the colour
    // of the value slider (full value at the current hue and saturation).
    void ChooserMarkerAt(int width, int height, int& x, int& y) const;
    int ValueMarkerAt(int width) const;
    int AlphaMarkerAt(int height) const;
    void ValueSliderColour(int& r, int& g, int& b) const;

private:
    int values_[FieldCount] = {255, 255, 255, 255, 0, 0, 255};
};
