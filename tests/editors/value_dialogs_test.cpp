// The quaternion, single value and UV dialogs driven as a user would.
#include <QPushButton>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "attrview/child_controls.h"
#include "editors/float_edit_dlg.h"
#include "editors/quaternion_ed_dlg.h"
#include "editors/uv_edit_dlg.h"
#include "editors_test_support.h"
#include "foundation/math/rotation.h"
#include "platform/message_box.h"

using namespace EditorsTest;

namespace
{

// Stricter than comparing the numbers: 0.0f and -0.0f are equal as floats but differ in their
// bytes.
bool SameBytes(const Quaternion& a, const Quaternion& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// The dialog edits angles, and turning a quaternion into angles and back can change its last bits.
// With no edit made, the original has to come back untouched.
TEST(QuaternionDialog, OkWithoutAnEditReturnsTheSameBytes)
{
    // At a pole, different pairs of pitch and yaw describe the same rotation, so a quaternion
    // rebuilt from the angles could differ widely from the one put in.
    const Quaternion cases[] = {
        {0, 0, 0, 1},
        {0, 0.70710677f, 0, 0.70710677f}, // 90 degrees about Y: a pole
        {0.1f, 0.7f, -0.2f, 0.6782330f},  // near the pole
        {0.26f, -0.38f, 0.43f, 0.7739509f},
        {0, 0, 1, 0}, // what a reset property holds
    };
    // Each case gets a dialog of its own, so nothing left from one quaternion can hide a fault
    // with the next.
    for (const Quaternion& q : cases)
    {
        QuaternionEdDlg dialog;
        dialog.SetQuaternion(q);
        ShowAndSettle(dialog);
        OkButton(dialog)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(SameBytes(dialog.GetQuaternion(), q)) << q.x << " " << q.y << " " << q.z;
    }
}

TEST(QuaternionDialog, ShowsTheAnglesAndRebuildsTheRotationFromEdits)
{
    QuaternionEdDlg dialog;
    dialog.SetQuaternion(QuaternionFromAxisAngle({0, 1, 0}, 0.5f, true));
    ShowAndSettle(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Quaternion Editor");
    // 0.5 radians is 0.5 · 180 / pi = 28.6479 degrees. The dialog and its edits work in degrees,
    // while the angle control below holds radians.
    EXPECT_NEAR(dialog.GetRoll(), 28.6479f, 1e-3);
    EXPECT_EQ(dialog.GetRollEdit()->text(), "28.6479");
    EXPECT_EQ(dialog.focusWidget(), dialog.GetPitchEdit());
    EXPECT_NEAR(dialog.GetRollCtrl()->GetAngle(), 0.5f, 1e-5);
    EXPECT_EQ(dialog.GetRollCtrl()->GetMode(), AngleCtrl::HalfCircle2);
    EXPECT_EQ(dialog.GetPitchCtrl()->GetMode(), AngleCtrl::HalfCircle);
    EXPECT_EQ(dialog.GetYawCtrl()->GetMode(), AngleCtrl::FullCircle);

    TypeInto(dialog.GetPitchEdit(), "30");
    TypeInto(dialog.GetYawEdit(), "-45");
    OkButton(dialog)->click();
    const Vector3 e = QuaternionToEuler(dialog.GetQuaternion());
    EXPECT_NEAR(e.x, 30 * 3.1415927f / 180, 1e-5);
    // Roll was never typed, but it has to survive when the quaternion is rebuilt from the other
    // two angles.
    EXPECT_NEAR(e.y, 28.6479f * 3.1415927f / 180, 1e-5);
    EXPECT_NEAR(e.z, -45 * 3.1415927f / 180, 1e-5);
}

// Roll and pitch are held within 90 degrees either way and yaw within 180. Unlike the vector
// dialog, which rewrites a clamped entry, this one leaves the typed text alone, so text and value
// can differ.
TEST(QuaternionDialog, TypedAnglesAreLimitedButTheTextStays)
{
    QuaternionEdDlg dialog;
    ShowAndSettle(dialog);
    TypeInto(dialog.GetRollEdit(), "120");
    EXPECT_EQ(dialog.GetRoll(), 90.0f);
    EXPECT_EQ(dialog.GetRollEdit()->text(), "120");
    // The long factor is 1 / 180, so the control stands at pi / 2: it follows the limited value,
    // not the text.
    EXPECT_FLOAT_EQ(dialog.GetRollCtrl()->GetAngle(), 90 * 3.1415927f * 0.0055555557f);
    TypeInto(dialog.GetYawEdit(), "200");
    EXPECT_EQ(dialog.GetYaw(), 180.0f);
    EXPECT_FLOAT_EQ(dialog.GetYawCtrl()->GetAngle(), 3.1415927f);
    TypeInto(dialog.GetPitchEdit(), "-95");
    EXPECT_EQ(dialog.GetPitch(), -90.0f);
}

TEST(QuaternionDialog, DraggingAnAngleControlWritesItsEdit)
{
    QuaternionEdDlg dialog;
    ShowAndSettle(dialog);
    AngleCtrl* yaw = dialog.GetYawCtrl();
    // Two pixels from the left edge at half height points straight left from the centre, which is
    // half a turn.
    const QPoint left(2, yaw->height() / 2);
    QTest::mouseClick(yaw, Qt::LeftButton, Qt::NoModifier, left);
    EXPECT_NEAR(dialog.GetYaw(), 180.0f, 1e-3);
    EXPECT_EQ(dialog.GetYawEdit()->text(), "180.0");
    OkButton(dialog)->click();
    // Yaw 180 and yaw -180 are the same rotation, so the angle may come back with either sign and
    // only its size is compared.
    EXPECT_NEAR(std::fabs(QuaternionToEuler(dialog.GetQuaternion()).z), 3.1415927f, 1e-5);
}

TEST(FloatDialog, ShowsTheValueAndReadsTheEntry)
{
    // Messages land in the recorder, so the test can read them and no box waits for a click. The
    // sink refers to the recorder and is therefore declared after it.
    Platform::MessageRecorder messages;
    Platform::ScopedMessageSink sink(messages);
    FloatEditDlg dialog;
    dialog.SetValue(2.5f);
    ShowAndSettle(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Float Edit");
    EXPECT_EQ(dialog.GetEdit()->text(), "2.5");
    EXPECT_EQ(dialog.GetEdit()->selectedText(), "2.5");
    EXPECT_EQ(dialog.focusWidget(), dialog.GetEdit());

    // An empty entry is refused: OK reports it, the dialog stays open and the value remains 2.5.
    dialog.GetEdit()->setText("");
    OkButton(dialog)->click();
    EXPECT_TRUE(dialog.isVisible());
    // Has to be an ASSERT, since the next line reads the first message.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Please enter a number.");
    EXPECT_EQ(dialog.GetValue(), 2.5f);

    // -0.125 is a power of two and exact as a float, so the result can be compared without a
    // tolerance.
    TypeInto(dialog.GetEdit(), "-0.125");
    OkButton(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetValue(), -0.125f);
}

TEST(FloatDialog, CancelKeepsTheValue)
{
    FloatEditDlg dialog;
    dialog.SetValue(7);
    ShowAndSettle(dialog);
    TypeInto(dialog.GetEdit(), "9");
    CancelButton(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The 9 stays in the edit only. After Cancel the dialog still gives the value it was opened
    // with.
    EXPECT_EQ(dialog.GetValue(), 7.0f);
}

TEST(UVDialog, DraggingBackwardsStillGivesOrderedPairs)
{
    CUVEditDlg dialog;
    ShowAndSettle(dialog);
    EXPECT_EQ(dialog.windowTitle(), "UV Edit");
    const QRect image = dialog.GetImageRect();
    // The positions below rely on this size: a pixel offset divided by 256 is the coordinate, so
    // 192 gives 0.75, 224 gives 0.875 and 32 gives 0.125.
    ASSERT_EQ(image.width(), 256);
    // A dialog that was given no coordinates selects the whole image, with its second corner at
    // (1, 1).
    EXPECT_EQ(dialog.GetCorner2(), image.topLeft() + QPoint(256, 256));
    // From the lower right to the upper left, and out beyond it.
    const QPoint from = image.topLeft() + QPoint(192, 224);
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&dialog, image.topLeft() + QPoint(64, 32));
    QTest::mouseMove(&dialog, image.topLeft() + QPoint(-40, 32));
    QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, image.topLeft() + QPoint(-40, 32));
    // After the drag the first pair is still the point of the press, although it is the larger
    // one.
    EXPECT_EQ(dialog.GetU1(), 0.75f);
    EXPECT_EQ(dialog.GetV1(), 0.875f);
    EXPECT_EQ(dialog.GetU2(), 0.0f); // held at the edge
    EXPECT_EQ(dialog.GetV2(), 0.125f);
    EXPECT_EQ(dialog.GetEdit(1000)->text(), "0.75");
    EXPECT_EQ(dialog.GetEdit(1004)->text(), "0.125");
    // OK puts the pairs in order: u 0.75 and 0 become 0 and 0.75, and v 0.875 and 0.125 change
    // places likewise.
    OkButton(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_LT(dialog.GetU1(), dialog.GetU2());
    EXPECT_LT(dialog.GetV1(), dialog.GetV2());
    EXPECT_EQ(dialog.GetU1(), 0.0f);
    EXPECT_EQ(dialog.GetU2(), 0.75f);
}

TEST(UVDialog, TypingMovesTheCorners)
{
    CUVEditDlg dialog;
    dialog.SetUV(0.25f, 0.5f, 0.5f, 1.0f);
    ShowAndSettle(dialog);
    const QPoint origin = dialog.GetImageRect().topLeft();
    // Corners are coordinates times 256 from the image's upper left: 0.25 gives 64 and 0.5 gives
    // 128.
    EXPECT_EQ(dialog.GetCorner1(), origin + QPoint(64, 128));
    EXPECT_EQ(dialog.focusWidget(), dialog.GetEdit(1000));
    // The new u of 0.125 is less than the first corner's 0.25. Typing does not reorder the pair,
    // so the second corner simply moves to pixel 32.
    TypeInto(dialog.GetEdit(1003), "0.125");
    EXPECT_EQ(dialog.GetU2(), 0.125f);
    EXPECT_EQ(dialog.GetCorner2(), origin + QPoint(32, 256));
    // A click outside the image changes nothing.
    QTest::mouseClick(&dialog, Qt::LeftButton, Qt::NoModifier, origin + QPoint(300, 10));
    // The click at x 300 lies beyond the 256-pixel image. Inside it, a press would have moved the
    // first corner.
    EXPECT_EQ(dialog.GetU1(), 0.25f);
}
