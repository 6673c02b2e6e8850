#pragma once

#include "editors/colour_chooser_state.h"
#include "editors/value_dialog.h"

class QLineEdit;
class QPushButton;
class CAlphaFillStatic;
class CChooserStatic;
class CFillStatic;
class CSliderStatic;

// The "Colour Chooser": red, green, blue and alpha, with hue, saturation
// and value as a second view of the same colour. Basic colour swatches, a
// hue-saturation field, a value slider and an alpha slider pick with the
// mouse; the edits take numbers; every view follows every change. The
// caller sets the four unit values (0 … 1), runs the dialog and on OK reads
// them back.
class FLARX_API CColour4Dlg : public ValueDialog
{
public:
    enum DragMode
    {
        NoDrag = 0,
        ChooserDrag = 1,
        ValueDrag = 2,
        AlphaDrag = 3,
    };

    explicit CColour4Dlg(QWidget* parent = nullptr);

    float GetRed() const { return red_; }
    float GetGreen() const { return green_; }
    float GetBlue() const { return blue_; }
    float GetAlpha() const { return alpha_; }
    void SetColour(float red, float green, float blue, float alpha);

    // Shows the colour everywhere; runs when the dialog is shown.
    void OnInitDialog() override;
    // Checks the entries and closes with OK.
    void OnOK();

    const ColourChooserState& GetState() const { return state_; }
    QLineEdit* GetEdit(ColourChooserState::Field field) const { return edits_[field]; }
    CFillStatic* GetSwatch(int index) const { return swatches_[index]; }
    CChooserStatic* GetChooser() const { return chooser_; }
    CSliderStatic* GetValueSlider() const { return valueSlider_; }
    CSliderStatic* GetAlphaSlider() const { return alphaSlider_; }
    CFillStatic* GetPreview() const { return preview_; }
    CAlphaFillStatic* GetAlphaPreview() const { return alphaPreview_; }
    DragMode GetDragMode() const { return dragMode_; }

protected:
    void hideEvent(QHideEvent* event) override;
    // The mouse over the picture controls.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* BuildSwatches();
    QLayout* BuildPickers();
    QLayout* BuildEdits(const char* const* labels, int first, int count);
    QLayout* BuildPreviews();
    // Brings the parts in `flags` up to date, leaving `leaveAlone` as typed.
    void Refresh(unsigned flags, QLineEdit* leaveAlone = nullptr);
    void OnTyped(ColourChooserState::Field field);
    // A press (or a drag) at `p`, in the coordinates of `control`.
    void Pick(QWidget* control, const QPoint& p, bool press);

    float red_ = 1;
    float green_ = 1;
    float blue_ = 1;
    float alpha_ = 1;
    bool updating_ = false;
    DragMode dragMode_ = NoDrag;
    ColourChooserState state_;
    CFillStatic* swatches_[ColourChooserState::kSwatchCount] = {};
    CChooserStatic* chooser_ = nullptr;
    CSliderStatic* valueSlider_ = nullptr;
    CSliderStatic* alphaSlider_ = nullptr;
    CFillStatic* preview_ = nullptr;
    CAlphaFillStatic* alphaPreview_ = nullptr;
    QLineEdit* edits_[ColourChooserState::FieldCount] = {};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
