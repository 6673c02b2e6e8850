// The vector dialog: its arithmetic, and the dialog driven as a user would.
#include <QPushButton>
#include <cmath>
#include <gtest/gtest.h>

#include "attrview/child_controls.h"
#include "editors/vector_edit_dlg.h"
#include "editors/vector_edit_math.h"
#include "editors_test_support.h"
#include "platform/message_box.h"

using namespace EditorsTest;

namespace
{

// Presses the plane control at the pixel of the unit point (x, y).
void PressAt(Vector2DCtrl* plane, float x, float y)
{
    // Maps -1 to 1 onto the control's width and height, with y turned over because pixels count
    // downwards. On a 100 by 100 plane, (0.6, 0) is pixel (80, 50). Rounding can shift the point
    // by up to 1 / width, so callers compare with a tolerance.
    const QPoint pixel(static_cast<int>(std::lround((x + 1) * plane->width() * 0.5)),
                       static_cast<int>(std::lround((1 - y) * plane->height() * 0.5)));
    QTest::mousePress(plane, Qt::LeftButton, Qt::NoModifier, pixel);
    QTest::mouseRelease(plane, Qt::LeftButton, Qt::NoModifier, pixel);
    QApplication::processEvents();
}

} // namespace

// A zero vector has no length to divide by. Each mix of dimensions and normalising is tried, first
// without a scale and then with one.
TEST(VectorEditMath, ZeroVectorsStayZero)
{
    float x = 0, y = 0, z = 0, scale = 0;
    for (bool threeD : {false, true})
        for (bool normalised : {false, true})
        {
            x = y = z = 0;
            scale = 0;
            VectorEditMath::SplitDirectionAndScale(threeD, normalised, x, y, z, scale);
            EXPECT_EQ(x, 0.0f);
            EXPECT_EQ(y, 0.0f);
            EXPECT_EQ(z, 0.0f);
            // The second call reuses the x, y and z left by the first, this time with a scale,
            // which must come back unchanged and not be multiplied by the zero length.
            scale = 2;
            VectorEditMath::SplitDirectionAndScale(threeD, normalised, x, y, z, scale);
            EXPECT_EQ(scale, 2.0f);
            EXPECT_FALSE(std::isnan(x) || std::isnan(y) || std::isnan(z));
        }
    Vector2 xy, yz;
    VectorEditMath::PlanePoints(0, 0, 0, xy, yz);
    EXPECT_EQ(xy, Vector2{});
    EXPECT_EQ(VectorEditMath::SafeNormalise(Vector3{}), Vector3{});
}

TEST(VectorEditMath, DirectionAndScale)
{
    // Not normalised, no scale yet: the length becomes the scale.
    float x = 3, y = 0, z = 4, scale = 0;
    // The length is the root of 9 + 16, which is 5, so x is 3 / 5 = 0.6 and z is 4 / 5 = 0.8.
    VectorEditMath::SplitDirectionAndScale(true, false, x, y, z, scale);
    EXPECT_FLOAT_EQ(scale, 5.0f);
    EXPECT_FLOAT_EQ(x, 0.6f);
    EXPECT_FLOAT_EQ(z, 0.8f);
    // With a scale in three dimensions the length moves into it.
    x = 0, y = 2, z = 0, scale = 3;
    // The length 2 multiplies the scale already there, 2 · 3 = 6, so direction times scale is
    // still (0, 6, 0).
    VectorEditMath::SplitDirectionAndScale(true, false, x, y, z, scale);
    EXPECT_FLOAT_EQ(scale, 6.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    // Two dimensions with a scale: left alone.
    x = 0, y = 2, z = 0, scale = 3;
    // The same numbers with the first argument false: y stays 2 and does not become 1, and the
    // scale stays 3 and does not become 6.
    VectorEditMath::SplitDirectionAndScale(false, false, x, y, z, scale);
    EXPECT_FLOAT_EQ(scale, 3.0f);
    EXPECT_FLOAT_EQ(y, 2.0f);
}

// Keeps message boxes from waiting for a click by recording their text. The recorder is declared
// first because the sink is built on it, and so it also outlives the sink.
class VectorDialog : public ::testing::Test
{
protected:
    Platform::MessageRecorder messages_;
    Platform::ScopedMessageSink sink_{messages_};
};

TEST_F(VectorDialog, TypingKeepsANormalisedVectorAtUnitLength)
{
    CVectorEditDlg dialog(Vector3{0, 0, 1}, 1.0f, true);
    ShowAndSettle(dialog);
    // Y is 0 and stays so, which leaves z to make up the length: the root of 1 - 0.36 is 0.8.
    TypeInto(dialog.GetEdit(0), "0.6");
    EXPECT_FLOAT_EQ(dialog.GetX(), 0.6f);
    EXPECT_FLOAT_EQ(dialog.GetY(), 0.0f);
    EXPECT_FLOAT_EQ(dialog.GetZ(), 0.8f);
    EXPECT_EQ(dialog.GetEdit(2)->text(), "0.8");
    EXPECT_EQ(dialog.GetEdit(0)->text(), "0.6"); // the typed text stays

    CVectorEditDlg again(Vector3{0, 0, 1}, 1.0f, true);
    ShowAndSettle(again);
    // No component of a unit vector can exceed 1, so the entry is held at 1 and nothing is left
    // for y and z.
    TypeInto(again.GetEdit(0), "1.2");
    EXPECT_FLOAT_EQ(again.GetX(), 1.0f);
    EXPECT_FLOAT_EQ(again.GetY(), 0.0f);
    EXPECT_FLOAT_EQ(again.GetZ(), 0.0f);
    EXPECT_EQ(again.GetEdit(0)->text(), "1.0"); // a clamped entry is rewritten
    // The planes follow: XY shows (1, 0).
    EXPECT_FLOAT_EQ(again.GetXYPlane()->GetX(), 1.0f);
    // The YZ plane draws z upwards, so its own GetY() is the vector's z.
    EXPECT_FLOAT_EQ(again.GetYZPlane()->GetY(), 0.0f);
}

TEST_F(VectorDialog, OpensWithItsValuesAndTheXEntrySelected)
{
    CVectorEditDlg dialog(Vector3{0, 0, 0}, 0.0f, false);
    dialog.SetLabels("Width", "Height", "Depth");
    ShowAndSettle(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Vector Editor");
    // A zero vector with no scale opens with scale 1.
    EXPECT_EQ(dialog.GetScaleEdit()->text(), "1.0");
    EXPECT_TRUE(dialog.GetScaleEdit()->isEnabled());
    EXPECT_EQ(dialog.focusWidget(), dialog.GetEdit(0));
    // The whole entry is selected on opening, so the first key typed replaces it.
    EXPECT_EQ(dialog.GetEdit(0)->selectedText(), dialog.GetEdit(0)->text());
    EXPECT_EQ(dialog.findChild<QWidget*>("group1035")->property("title").toString(), "Depth");
    EXPECT_TRUE(OkButton(dialog)->isDefault());

    // Normalised: the scale is fixed.
    CVectorEditDlg unit(Vector3{1, 0, 0}, 1.0f, true);
    ShowAndSettle(unit);
    EXPECT_FALSE(unit.GetScaleEdit()->isEnabled());
}

// A vector of two components leaves z at 0 and its controls disabled, while x, y and the scale
// work as usual.
TEST_F(VectorDialog, TwoDimensionsDisableZAndTheYZPlane)
{
    CVectorEditDlg dialog(Vector2{0.5f, 0.25f}, -2.0f, false);
    ShowAndSettle(dialog);
    // The constructor takes the size of a negative scale without complaint. A negative one typed
    // later is handled differently: it is reported and kept.
    EXPECT_EQ(dialog.GetScale(), 2.0f); // |scale|
    EXPECT_FALSE(dialog.GetEdit(2)->isEnabled());
    EXPECT_FALSE(dialog.GetYZPlane()->isEnabled());
    EXPECT_EQ(dialog.GetEdit(1)->text(), "0.25");
    // A disabled plane takes no drags.
    PressAt(dialog.GetYZPlane(), 0.5f, 0.5f);
    // Had the press been taken, z would now be about 0.5.
    EXPECT_EQ(dialog.GetZ(), 0.0f);
}

// A pick in the XY plane fixes x and y, but z could then be either root. The dialog keeps the sign
// z had, so the two runs differ in that alone.
TEST_F(VectorDialog, DraggingInTheXYPlaneCompletesZWithItsFormerSign)
{
    for (float sign : {1.0f, -1.0f})
    {
        CVectorEditDlg dialog(Vector3{0, 0, sign}, 1.0f, true);
        dialog.resize(300, 300);
        ShowAndSettle(dialog);
        PressAt(dialog.GetXYPlane(), 0.6f, 0.0f);
        EXPECT_NEAR(dialog.GetX(), 0.6f, 0.025f);
        EXPECT_NEAR(dialog.GetY(), 0.0f, 0.025f);
        // For a pick at (0.6, 0) the root of 1 - 0.36 is 0.8, taken with the starting sign.
        EXPECT_NEAR(dialog.GetZ(), 0.8f * sign, 0.025f);
        // The length is held to a much finer tolerance than the components: z is worked out from
        // the x and y actually picked, so the pixel's rounding does not affect it.
        EXPECT_NEAR(dialog.GetX() * dialog.GetX() + dialog.GetY() * dialog.GetY() +
                        dialog.GetZ() * dialog.GetZ(),
                    1.0f, 1e-5);
        // The YZ plane shows the new (y, z).
        EXPECT_FLOAT_EQ(dialog.GetYZPlane()->GetY(), dialog.GetZ());
    }
}

// With two components nothing is left over to complete the length, so the pick itself is
// stretched: (0.3, 0.3) becomes about (0.707, 0.707).
TEST_F(VectorDialog, ANormalisedTwoDimensionalPickIsUnitLength)
{
    CVectorEditDlg dialog(Vector2{1, 0}, 1.0f, true);
    ShowAndSettle(dialog);
    PressAt(dialog.GetXYPlane(), 0.3f, 0.3f);
    EXPECT_NEAR(dialog.GetX(), std::sqrt(0.5f), 0.03f);
    EXPECT_NEAR(std::hypot(dialog.GetX(), dialog.GetY()), 1.0f, 1e-5);
    // The control shows the unit point the dialog made of the pick.
    EXPECT_FLOAT_EQ(dialog.GetXYPlane()->GetX(), dialog.GetX());
}

TEST_F(VectorDialog, AZeroVectorDraggedGetsNoNaN)
{
    // The hardest start: a unit vector is asked for, but there is neither a direction nor a scale
    // to build it from.
    CVectorEditDlg dialog(Vector3{0, 0, 0}, 0.0f, true);
    ShowAndSettle(dialog);
    PressAt(dialog.GetYZPlane(), 0.0f, 0.6f);
    EXPECT_FALSE(std::isnan(dialog.GetX()) || std::isnan(dialog.GetY()) ||
                 std::isnan(dialog.GetZ()) || std::isnan(dialog.GetScale()));
    EXPECT_NEAR(dialog.GetZ(), 0.6f, 0.025f);
    // The pick sets y to 0 and z to 0.6, so x must be 0.8 in size. Its former value was 0 and
    // gives no sign to keep, so the sign is left open.
    EXPECT_NEAR(std::fabs(dialog.GetX()), 0.8f, 0.025f);
}

TEST_F(VectorDialog, NegativeScaleIsReportedAndStaysStored)
{
    CVectorEditDlg dialog(Vector3{1, 2, 3}, 1.0f, false);
    ShowAndSettle(dialog);
    TypeInto(dialog.GetScaleEdit(), "-2");
    // The keys arrive one at a time and may bring more than one message, so the count is left open
    // and the last message is read. The ASSERT guards that read.
    ASSERT_FALSE(messages_.Messages().empty());
    EXPECT_EQ(messages_.Messages().back().text, "Scale must be zero or greater.");
    EXPECT_EQ(messages_.Messages().back().style, unsigned(Platform::MsgOk));
    // The report does not undo the entry: the dialog still holds -2, and the focus goes back to
    // the scale edit.
    EXPECT_EQ(dialog.GetScale(), -2.0f);
    EXPECT_EQ(dialog.focusWidget(), dialog.GetScaleEdit());
}

TEST_F(VectorDialog, OkRefusesAnEntryThatIsNotANumber)
{
    CVectorEditDlg dialog(Vector3{1, 2, 3}, 1.0f, false);
    ShowAndSettle(dialog);
    // A lone minus sign can begin a number but is not one, so only the check made by OK can refuse
    // it.
    dialog.GetEdit(1)->setText("-"); // as if pasted
    OkButton(dialog)->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "Please enter a number.");
    // The refusal must not leave the dialog stuck: with the entry corrected, the same button
    // closes it and the new y is taken.
    TypeInto(dialog.GetEdit(1), "4.5");
    OkButton(dialog)->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetY(), 4.5f);
    // Z was not edited and comes through the refused OK and the accepted one unchanged.
    EXPECT_EQ(dialog.GetZ(), 3.0f);
}
