// Colour arithmetic of the chooser: hue, saturation and value, the
// chooser's integers and what each edit or click changes, and the pictures
// of its controls.
#include <QColor>
#include <cmath>
#include <gtest/gtest.h>

#include "editors/colour_chooser_state.h"
#include "editors/colour_conversion.h"
#include "editors/colour_images.h"
#include "editors/colour_ref.h"

using namespace ColourConversion;
using S = ColourChooserState;

TEST(ColourConversion, HsvRoundTripsOverAGridOfColours)
{
    // Every colour of a 0, 17, ..., 255 grid (black, white and the greys
    // included) comes back from hue, saturation and value within a byte;
    // QColor's own conversion (kept to 1/100 degree) is the independent
    // reference for the view.
    for (int r = 0; r <= 255; r += 17)
        for (int g = 0; g <= 255; g += 17)
            for (int b = 0; b <= 255; b += 17)
            {
                float h = -1, s = -1, v = -1;
                RgbToHsv(r / 255.0f, g / 255.0f, b / 255.0f, h, s, v);
                ASSERT_TRUE(std::isfinite(h) && std::isfinite(s) && std::isfinite(v));
                ASSERT_GE(h, 0.0f);
                ASSERT_LT(h, 360.0f);
                const QColor reference(r, g, b);
                EXPECT_NEAR(v, reference.valueF(), 1e-4);
                EXPECT_NEAR(s, reference.hsvSaturationF(), 1e-4);
                if (reference.hsvHueF() >= 0) // QColor says -1 for greys
                    EXPECT_NEAR(h, reference.hsvHueF() * 360.0f, 0.02) << r << " " << g << " " << b;
                else
                    EXPECT_EQ(h, 0.0f);
                float r2 = -1, g2 = -1, b2 = -1;
                HsvToRgb(h, s, v, r2, g2, b2);
                EXPECT_NEAR(r2 * 255.0f, r, 0.01);
                EXPECT_NEAR(g2 * 255.0f, g, 0.01);
                EXPECT_NEAR(b2 * 255.0f, b, 0.01);
            }
}

TEST(ColourConversion, BlackAndGreysHaveNoHueOrSaturation)
{
    for (float grey : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        float h = -1, s = -1, v = -1;
        RgbToHsv(grey, grey, grey, h, s, v);
        EXPECT_EQ(h, 0.0f);
        EXPECT_EQ(s, 0.0f);
        EXPECT_EQ(v, grey);
    }
}

TEST(ColourConversion, AnyHueIsTakenRoundTheCircle)
{
    struct Case
    {
        float hue;
        float r, g, b;
    };
    // Full saturation and value: 0 and 360 are red, 480 = 120 is green,
    // -120 = 240 is blue; a NaN hue counts as red, and a hue a hair below
    // 360 still lands in the last sector.
    const Case cases[] = {{0, 1, 0, 0},    {360, 1, 0, 0},           {480, 0, 1, 0},
                          {-120, 0, 0, 1}, {std::nanf(""), 1, 0, 0}, {359.99997f, 1, 0, 0}};
    for (const Case& c : cases)
    {
        float r = -1, g = -1, b = -1;
        HsvToRgb(c.hue, 1.0f, 1.0f, r, g, b);
        EXPECT_NEAR(r, c.r, 1e-4) << c.hue;
        EXPECT_NEAR(g, c.g, 1e-4) << c.hue;
        EXPECT_NEAR(b, c.b, 1e-4) << c.hue;
    }
}

TEST(ColourConversion, ChooserIntegers)
{
    struct Case
    {
        int r, g, b, hue, saturation, value;
    };
    const Case cases[] = {
        {255, 255, 255, 0, 0, 255}, {255, 0, 0, 0, 255, 255}, {0, 0, 255, 240, 255, 255},
        {0, 255, 0, 120, 255, 255}, {128, 0, 0, 0, 255, 128}, {0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const HsvInts hsv = HsvFromRgbBytes(c.r, c.g, c.b);
        EXPECT_EQ(hsv.hue, c.hue);
        EXPECT_EQ(hsv.saturation, c.saturation);
        EXPECT_EQ(hsv.value, c.value);
        int r = -1, g = -1, b = -1;
        RgbBytesFromHsv(c.hue, c.saturation, c.value, r, g, b);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
    }
    EXPECT_EQ(TruncClamped(std::nanf(""), 0, 255), 0);
    EXPECT_EQ(TruncClamped(1e30f, 0, 255), 255);
    EXPECT_EQ(UnitToByte(0.999f), 254);
}

TEST(ColourRef, RedSitsInTheLowByteAndAlphaIsDropped)
{
    EXPECT_EQ(ToColourRef(Colour(0x12, 0x34, 0x56, 0x78)), 0x00563412u);
    EXPECT_EQ(FromColourRef(0x00563412u, 0x78), Colour(0x12, 0x34, 0x56, 0x78));
}

TEST(ColourChooserState, OpensOnWhiteWithHueZeroSaturationZero)
{
    S state;
    state.SetFromUnits(1, 1, 1, 1);
    const int expected[] = {255, 255, 255, 255, 0, 0, 255};
    for (int f = 0; f < S::FieldCount; ++f)
        EXPECT_EQ(state.Get(static_cast<S::Field>(f)), expected[f]) << f;
}

TEST(ColourChooserState, TypedNumbersAreCorrectedIntoRange)
{
    struct Case
    {
        S::Field field;
        const char* text;
        int stored;
        bool corrected;
    };
    const Case cases[] = {
        {S::Hue, "400", 359, true},
        {S::Hue, "360", 0, true},
        {S::Hue, "-5", 0, true},
        {S::Hue, "359", 359, false},
        {S::Saturation, "300", 255, true},
        {S::Red, "-", 0, true},
        {S::Red, "-0", 0, true},
        {S::Alpha, "17", 17, false},
        {S::Value, "abc", 0, false},
        {S::Green, "99999999999999999999", 255, true},
        // Only the first 16 characters count.
        {S::Blue, "0000000000000000999", 0, false},
    };
    for (const Case& c : cases)
    {
        S state;
        bool corrected = !c.corrected;
        state.Type(c.field, c.text, corrected);
        EXPECT_EQ(state.Get(c.field), c.stored) << c.text;
        EXPECT_EQ(corrected, c.corrected) << c.text;
    }
}

TEST(ColourChooserState, EachEditRefreshesItsViews)
{
    S state;
    bool corrected = false;
    // Saturation 300 is stored as 255 and red, green and blue follow it:
    // hue 0 at full saturation and value is pure red.
    EXPECT_EQ(state.Type(S::Saturation, "300", corrected),
              unsigned(S::ChooserMarker | S::ValueColour | S::PreviewColour |
                       S::AlphaPreviewColour | S::RgbEdits));
    EXPECT_EQ(state.Get(S::Red), 255);
    EXPECT_EQ(state.Get(S::Green), 0);
    EXPECT_EQ(state.Get(S::Blue), 0);

    EXPECT_EQ(state.Type(S::Blue, "255", corrected),
              unsigned(S::ChooserMarker | S::ValueMarker | S::ValueColour | S::PreviewColour |
                       S::AlphaPreviewColour | S::HsvEdits));
    EXPECT_EQ(state.Get(S::Hue), 300); // magenta
    EXPECT_EQ(state.Type(S::Alpha, "10", corrected),
              unsigned(S::AlphaMarker | S::AlphaPreviewColour | S::AlphaPreviewAlpha));
    EXPECT_EQ(state.Type(S::Value, "128", corrected),
              unsigned(S::ChooserMarker | S::ValueMarker | S::PreviewColour |
                       S::AlphaPreviewColour | S::RgbEdits));
    EXPECT_EQ(state.Get(S::Red), 128);
    // Hue 300 lands a hair past the start of its sector (the sector factor
    // is the float just above 1/60), so blue comes out a shade lower.
    EXPECT_EQ(state.Get(S::Blue), 127);
}

TEST(ColourChooserState, ClicksPickColours)
{
    S state;
    // Swatch 1011 (the second of the right column): dark red.
    EXPECT_EQ(state.PickSwatch(1011 - 1002), unsigned(S::Everything));
    EXPECT_EQ(state.Get(S::Red), 128);
    EXPECT_EQ(state.Get(S::Green), 0);
    EXPECT_EQ(state.Get(S::Blue), 0);
    EXPECT_EQ(state.Get(S::Hue), 0);
    EXPECT_EQ(state.Get(S::Saturation), 255);
    EXPECT_EQ(state.Get(S::Value), 128);

    // The far corner of the field: hue 359, no saturation.
    state.PickChooser(169, 169, 170, 170);
    EXPECT_EQ(state.Get(S::Hue), 359);
    EXPECT_EQ(state.Get(S::Saturation), 0);
    EXPECT_EQ(state.Get(S::Red), 128); // a grey at value 128
    state.PickChooser(0, 0, 170, 170);
    EXPECT_EQ(state.Get(S::Hue), 0);
    EXPECT_EQ(state.Get(S::Saturation), 255);
    state.PickValue(169, 170);
    EXPECT_EQ(state.Get(S::Value), 255);
    EXPECT_EQ(state.Get(S::Red), 255);
    state.PickAlpha(169, 170);
    EXPECT_EQ(state.Get(S::Alpha), 0);
    state.PickAlpha(0, 170);
    EXPECT_EQ(state.Get(S::Alpha), 255);

    int x = 0, y = 0;
    state.Set(S::Hue, 359);
    state.Set(S::Saturation, 0);
    state.ChooserMarkerAt(170, 170, x, y);
    EXPECT_EQ(x, 169);
    EXPECT_EQ(y, 169);
    state.Set(S::Value, 255);
    EXPECT_EQ(state.ValueMarkerAt(170), 169);
    state.Set(S::Alpha, 0);
    EXPECT_EQ(state.AlphaMarkerAt(170), 169);
}

TEST(ColourImages, ChooserFieldRunsThroughTheHuesAndFadesToWhite)
{
    const QImage field = ColourImages::ChooserField(170, 170);
    EXPECT_EQ(field.pixel(0, 0), qRgb(255, 0, 0));
    // A third of the way across is green, two thirds blue.
    const QColor green = field.pixelColor(57, 0);
    EXPECT_GT(green.green(), 250);
    EXPECT_LT(green.red(), 10);
    const QColor blue = field.pixelColor(114, 0);
    EXPECT_GT(blue.blue(), 250);
    EXPECT_LT(blue.green(), 10);
    // The bottom row is nearly white.
    const QColor bottom = field.pixelColor(57, 169);
    EXPECT_GT(bottom.red(), 250);
    EXPECT_EQ(bottom.green(), 255);
}

TEST(ColourImages, SliderRampsAndMarkers)
{
    QImage horizontal = ColourImages::Filled(170, 18, 0, 0, 0);
    ColourImages::FillSliderGradient(horizontal, false, 255, 100, 0);
    EXPECT_EQ(horizontal.pixel(0, 5), qRgb(0, 0, 0));
    EXPECT_EQ(horizontal.pixel(85, 5), qRgb(127, 50, 0));
    EXPECT_EQ(horizontal.pixel(169, 5), qRgb(253, 99, 0));
    QImage vertical = ColourImages::Filled(18, 170, 0, 0, 0);
    ColourImages::FillSliderGradient(vertical, true, 255, 255, 255);
    EXPECT_EQ(vertical.pixel(5, 169), qRgb(0, 0, 0));
    EXPECT_EQ(vertical.pixel(5, 0), qRgb(253, 253, 253));

    // The marker line shades from black at both ends: 255·i/9 at distance
    // i from the nearer end of an 18-pixel line.
    ColourImages::DrawSliderMarker(horizontal, false, 40);
    for (int t = 0; t < 18; ++t)
    {
        const int i = std::min(t, 17 - t);
        EXPECT_EQ(qRed(horizontal.pixel(40, t)), 255 * i / 9) << t;
    }
    ColourImages::DrawSliderMarker(vertical, true, 7);
    EXPECT_EQ(qRed(vertical.pixel(0, 7)), 0);
    EXPECT_EQ(qRed(vertical.pixel(8, 7)), 226);

    QImage cross = ColourImages::Filled(20, 20, 255, 255, 255);
    ColourImages::DrawChooserCross(cross, 2, 10);
    EXPECT_EQ(cross.pixel(2, 10), qRgb(255, 255, 255)); // the marker pixel itself
    EXPECT_EQ(cross.pixel(0, 10), qRgb(0, 0, 0));
    EXPECT_EQ(cross.pixel(6, 10), qRgb(0, 0, 0));
    EXPECT_EQ(cross.pixel(7, 10), qRgb(255, 255, 255));
    EXPECT_EQ(cross.pixel(2, 6), qRgb(0, 0, 0));
    EXPECT_EQ(cross.pixel(2, 14), qRgb(0, 0, 0));
    EXPECT_EQ(cross.pixel(2, 15), qRgb(255, 255, 255));
}

TEST(ColourImages, AlphaPreviewBlendsOverThePattern)
{
    const QImage pattern = ColourImages::AlphaPattern(75, 40);
    const QRgb expected[2][5] = {
        {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
        {qRgb(64, 64, 64), qRgb(192, 192, 192), qRgb(255, 0, 255), qRgb(255, 255, 0),
         qRgb(0, 255, 255)},
    };
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(pattern.pixel(col * 15 + 7, row * 20 + 10), expected[row][col]);

    const QImage white = ColourImages::Filled(75, 40, 255, 255, 255);
    EXPECT_EQ(ColourImages::BlendConstantAlpha(pattern, white, 255).pixel(7, 10),
              qRgb(255, 255, 255));
    EXPECT_EQ(ColourImages::BlendConstantAlpha(pattern, white, 0).pixel(7, 10), qRgb(0, 0, 0));
    // Half way over black: 255·128/255 rounded.
    EXPECT_EQ(ColourImages::BlendConstantAlpha(pattern, white, 128).pixel(7, 10),
              qRgb(128, 128, 128));
}
