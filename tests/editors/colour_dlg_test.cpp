// The colour chooser driven as a user would: edits, swatches, the field and
// the sliders, OK and Cancel.
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "editors/colour4_dlg.h"
#include "editors/colour_statics.h"
#include "editors_test_support.h"
#include "platform/message_box.h"

using namespace EditorsTest;
using S = ColourChooserState;

class ColourDialog : public ::testing::Test
{
protected:
    ColourDialog() { ShowAndSettle(dialog_); }

    QString Text(S::Field field) const { return dialog_.GetEdit(field)->text(); }
    // A click on a picture control at a point of its image.
    static void ClickImage(QWidget* control, int x, int y)
    {
        const QPoint at(x + CFillStatic::kInset, y + CFillStatic::kInset);
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    void Ok() { OkButton(dialog_)->click(); }

    Platform::MessageRecorder messages_;
    Platform::ScopedMessageSink sink_{messages_};
    CColour4Dlg dialog_;
};

TEST_F(ColourDialog, OpensOnWhite)
{
    EXPECT_EQ(dialog_.windowTitle(), "Colour Chooser");
    const char* expected[] = {"255", "255", "255", "255", "0", "0", "255"};
    for (int f = 0; f < S::FieldCount; ++f)
        EXPECT_EQ(Text(static_cast<S::Field>(f)), expected[f]) << f;
    EXPECT_EQ(dialog_.GetPreview()->GetImage().pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(dialog_.GetSwatch(1011 - 1002)->GetImage().pixel(5, 5), qRgb(128, 0, 0));
    EXPECT_EQ(dialog_.findChild<QLineEdit*>("edit1025"), dialog_.GetEdit(S::Hue));
}

TEST_F(ColourDialog, TypedNumbersAreCorrectedInTheirEdit)
{
    TypeInto(dialog_.GetEdit(S::Hue), "400");
    EXPECT_EQ(Text(S::Hue), "359");
    TypeInto(dialog_.GetEdit(S::Hue), "360");
    EXPECT_EQ(Text(S::Hue), "0");

    // White with saturation 300: saturation 255 at hue 0 is pure red, and
    // the RGB edits show it.
    TypeInto(dialog_.GetEdit(S::Saturation), "300");
    EXPECT_EQ(Text(S::Saturation), "255");
    EXPECT_EQ(Text(S::Red), "255");
    EXPECT_EQ(Text(S::Green), "0");
    EXPECT_EQ(Text(S::Blue), "0");
    EXPECT_EQ(dialog_.GetPreview()->GetImage().pixel(10, 10), qRgb(255, 0, 0));
    // The edit being typed in keeps its text, the others follow.
    TypeInto(dialog_.GetEdit(S::Blue), "0255");
    EXPECT_EQ(Text(S::Blue), "0255");
    EXPECT_EQ(Text(S::Hue), "300");
}

TEST_F(ColourDialog, ASwatchSetsTheColourAndAlphaStays)
{
    TypeInto(dialog_.GetEdit(S::Alpha), "64");
    ClickImage(dialog_.GetSwatch(1011 - 1002), 5, 5);
    EXPECT_EQ(Text(S::Red), "128");
    EXPECT_EQ(Text(S::Green), "0");
    EXPECT_EQ(Text(S::Blue), "0");
    EXPECT_EQ(Text(S::Hue), "0");
    EXPECT_EQ(Text(S::Saturation), "255");
    EXPECT_EQ(Text(S::Value), "128");
    EXPECT_EQ(Text(S::Alpha), "64");
    EXPECT_EQ(dialog_.GetDragMode(), CColour4Dlg::NoDrag);
    Ok();
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(dialog_.GetRed(), 128 / 255.0f);
    EXPECT_EQ(dialog_.GetGreen(), 0.0f);
    EXPECT_FLOAT_EQ(dialog_.GetAlpha(), 64 / 255.0f);
}

TEST_F(ColourDialog, TheFieldAndTheSlidersPick)
{
    CChooserStatic* chooser = dialog_.GetChooser();
    // The top of the field a third of the way across: green, fully
    // saturated (hue 57·359/169). The marker goes where the hue puts it.
    ClickImage(chooser, 57, 0);
    EXPECT_EQ(Text(S::Hue), "121");
    EXPECT_EQ(Text(S::Saturation), "255");
    EXPECT_EQ(Text(S::Green), "255");
    EXPECT_EQ(Text(S::Red), "0");
    EXPECT_EQ(chooser->GetMarkerX(), 56);
    EXPECT_EQ(chooser->GetMarkerY(), 0);

    // Dragging the value slider to its left end darkens it to black; the
    // drag goes on outside the control and ends with the button.
    CSliderStatic* value = dialog_.GetValueSlider();
    QTest::mousePress(value, Qt::LeftButton, Qt::NoModifier, QPoint(100, 5));
    EXPECT_EQ(dialog_.GetDragMode(), CColour4Dlg::ValueDrag);
    QTest::mouseMove(value, QPoint(-50, 5));
    EXPECT_EQ(Text(S::Value), "0");
    EXPECT_EQ(Text(S::Green), "0");
    QTest::mouseRelease(value, Qt::LeftButton, Qt::NoModifier, QPoint(-50, 5));
    EXPECT_EQ(dialog_.GetDragMode(), CColour4Dlg::NoDrag);
    EXPECT_EQ(value->GetMarker(), 0);

    // The alpha slider: the bottom is clear.
    ClickImage(dialog_.GetAlphaSlider(), 5, 169);
    EXPECT_EQ(Text(S::Alpha), "0");
    EXPECT_EQ(dialog_.GetAlphaPreview()->GetAlpha(), 0);
    EXPECT_EQ(dialog_.GetAlphaSlider()->GetMarker(), 169);
}

TEST_F(ColourDialog, OkRefusesEntriesOutOfRangeOrNotNumbers)
{
    dialog_.GetEdit(S::Green)->setText("x1"); // as if pasted: no correction ran
    Ok();
    EXPECT_TRUE(dialog_.isVisible());
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "Please enter an integer.");
    dialog_.GetEdit(S::Green)->setText("300");
    Ok();
    EXPECT_TRUE(dialog_.isVisible());
    EXPECT_EQ(messages_.Messages().back().text, "Please enter an integer between 0 and 255.");
    EXPECT_EQ(dialog_.focusWidget(), dialog_.GetEdit(S::Green));
    TypeInto(dialog_.GetEdit(S::Green), "10");
    Ok();
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(dialog_.GetGreen(), 10 / 255.0f);
    EXPECT_EQ(dialog_.GetRed(), 1.0f);
}

TEST(ColourDialogValues, OpensOnTheCallersColourAndCancelKeepsIt)
{
    CColour4Dlg dialog;
    dialog.SetColour(0, 0, 1, 0.5f);
    ShowAndSettle(dialog);
    EXPECT_EQ(dialog.GetEdit(S::Blue)->text(), "255");
    EXPECT_EQ(dialog.GetEdit(S::Alpha)->text(), "127");
    EXPECT_EQ(dialog.GetEdit(S::Hue)->text(), "240");
    EXPECT_EQ(dialog.GetAlphaPreview()->GetAlpha(), 127);
    TypeInto(dialog.GetEdit(S::Red), "200");
    CancelButton(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.GetRed(), 0.0f);
}
