// Every dialog grabbed to a picture (SHOT_DIR) for review, with what a
// person would check asserted on the picture; no picture is compared with
// a stored one.
#include <QLineEdit>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "attrview/child_controls.h"
#include "editors/colour4_dlg.h"
#include "editors/colour_statics.h"
#include "editors/float_edit_dlg.h"
#include "editors/quaternion_ed_dlg.h"
#include "editors/uv_edit_dlg.h"
#include "editors/vector_edit_dlg.h"
#include "editors_test_support.h"
#include "foundation/math/rotation.h"

using namespace EditorsTest;

namespace
{

// The picture of `child` inside the grab of `top`.
QImage Part(const QImage& shot, QWidget& top, QWidget* child)
{
    const QPoint at = child->mapTo(&top, QPoint(0, 0));
    return shot.copy(QRect(at, child->size())).convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(DialogShots, VectorEditor)
{
    CVectorEditDlg dialog(Vector3{0.6f, 0.0f, 0.8f}, 2.0f, false);
    dialog.SetLabels("Across", "Along", "Up");
    ShowAndSettle(dialog);
    const QImage shot = SaveShot(dialog, "vector_editor");
    const QRgb ink = dialog.palette().color(QPalette::Text).rgb();
    // XY shows (0.6, 0): the pointer runs to the right; YZ shows (0, 0.8):
    // up.
    const QImage xy = Part(shot, dialog, dialog.GetXYPlane());
    const QImage yz = Part(shot, dialog, dialog.GetYZPlane());
    EXPECT_TRUE(InkAlong(xy, 1, 0, 0.4f, ink));
    EXPECT_FALSE(InkAlong(xy, 0, 1, 0.4f, ink));
    EXPECT_TRUE(InkAlong(yz, 0, 1, 0.4f, ink));
    EXPECT_FALSE(InkAlong(yz, 1, 0, 0.4f, ink));
    EXPECT_EQ(dialog.GetEdit(2)->text(), "0.8");
    EXPECT_EQ(dialog.GetScaleEdit()->text(), "2.0");
}

TEST(DialogShots, QuaternionEditor)
{
    QuaternionEdDlg dialog;
    // Pitch 0, roll 30 degrees, yaw 120 degrees.
    const Matrix4 m =
        Matrix4RotationY(30 * 3.1415927f / 180) * Matrix4RotationZ(120 * 3.1415927f / 180);
    dialog.SetQuaternion(QuaternionFromMatrix4(m, true));
    ShowAndSettle(dialog);
    const QImage shot = SaveShot(dialog, "quaternion_editor");
    const QRgb ink = dialog.palette().color(QPalette::Text).rgb();
    const QImage roll = Part(shot, dialog, dialog.GetRollCtrl());
    const QImage yaw = Part(shot, dialog, dialog.GetYawCtrl());
    const float r = 30 * 3.1415927f / 180;
    const float y = 120 * 3.1415927f / 180;
    EXPECT_TRUE(InkAlong(roll, std::cos(r), std::sin(r), 0.3f, ink));
    EXPECT_TRUE(InkAlong(roll, -std::cos(r), -std::sin(r), 0.3f, ink)); // and its opposite
    EXPECT_TRUE(InkAlong(yaw, std::cos(y), std::sin(y), 0.3f, ink));
    EXPECT_FALSE(InkAlong(yaw, -std::cos(y), -std::sin(y), 0.3f, ink));
    EXPECT_EQ(dialog.GetYawEdit()->text(), "120.0");
}

TEST(DialogShots, FloatEdit)
{
    FloatEditDlg dialog;
    dialog.SetValue(12.75f);
    ShowAndSettle(dialog);
    SaveShot(dialog, "float_edit");
    EXPECT_EQ(dialog.GetEdit()->text(), "12.75");
}

TEST(DialogShots, ColourChooser)
{
    CColour4Dlg dialog;
    dialog.SetColour(1.0f, 128 / 255.0f, 0.0f, 0.5f); // orange, half clear
    ShowAndSettle(dialog);
    const QImage shot = SaveShot(dialog, "colour_chooser");
    // The preview is the colour; the alpha preview shows it over the
    // pattern: over its black patch half orange, over its white patch
    // lighter.
    const QImage preview = Part(shot, dialog, dialog.GetPreview());
    EXPECT_EQ(preview.pixel(preview.width() / 2, preview.height() / 2), qRgb(255, 128, 0));
    const QImage alpha = Part(shot, dialog, dialog.GetAlphaPreview());
    const int inset = CFillStatic::kInset;
    const QColor overBlack = alpha.pixelColor(inset + 7, inset + 10);
    const QColor overWhite = alpha.pixelColor(inset + 22, inset + 10);
    EXPECT_NEAR(overBlack.red(), 127, 2);
    EXPECT_NEAR(overBlack.green(), 64, 2);
    EXPECT_EQ(overWhite.red(), 255);
    EXPECT_NEAR(overWhite.blue(), 128, 2);
    // The field's marker sits at the hue (30 degrees) and full saturation.
    const QImage field = Part(shot, dialog, dialog.GetChooser());
    const int markerX = inset + dialog.GetChooser()->GetMarkerX();
    EXPECT_EQ(dialog.GetChooser()->GetMarkerX(), 14); // 169 · 30/359
    EXPECT_EQ(field.pixel(markerX + 3, inset + 0), qRgb(0, 0, 0));
    EXPECT_EQ(field.pixel(markerX, inset + 3), qRgb(0, 0, 0));
    // The first swatch is white, the ninth black.
    EXPECT_EQ(Part(shot, dialog, dialog.GetSwatch(0)).pixel(inset + 9, inset + 9),
              qRgb(255, 255, 255));
    EXPECT_EQ(Part(shot, dialog, dialog.GetSwatch(8)).pixel(inset + 9, inset + 9), qRgb(0, 0, 0));
}

TEST(DialogShots, UVEdit)
{
    // A texture of four quadrants: red, green / blue, white.
    const int side = 64;
    std::vector<Colour> pixels(side * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels[y * side + x] = y < side / 2 ? (x < side / 2 ? Colour::Red : Colour::Green)
                                                : (x < side / 2 ? Colour::Blue : Colour::White);
    CUVEditDlg dialog;
    dialog.SetUV(0.25f, 0.25f, 0.75f, 0.5f);
    dialog.SetBitmap(pixels.data(), side, side);
    ShowAndSettle(dialog);
    const QImage shot = SaveShot(dialog, "uv_edit").convertToFormat(QImage::Format_RGB32);
    const QRect image = dialog.GetImageRect();
    // The texture fills the 256-pixel square, quadrant by quadrant.
    EXPECT_EQ(shot.pixel(image.topLeft() + QPoint(40, 40)), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(image.topLeft() + QPoint(200, 40)), qRgb(0, 255, 0));
    EXPECT_EQ(shot.pixel(image.topLeft() + QPoint(40, 200)), qRgb(0, 0, 255));
    EXPECT_EQ(shot.pixel(image.topLeft() + QPoint(200, 200)), qRgb(255, 255, 255));
    // The selection is framed in teal between its corners.
    EXPECT_EQ(shot.pixel(image.topLeft() + QPoint(64, 100)), qRgb(0, 0xC8, 0xC8));
    EXPECT_EQ(shot.pixel(image.topLeft() + QPoint(128, 64)), qRgb(0, 0xC8, 0xC8));
    EXPECT_EQ(shot.pixel(image.topLeft() + QPoint(128, 100)), qRgb(0, 255, 0));
    // A black frame round the image.
    EXPECT_EQ(shot.pixel(image.topLeft() + QPoint(-1, 100)), qRgb(0, 0, 0));
}
