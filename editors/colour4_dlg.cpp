/*
 * Lets the user choose a colour by swatch, picker field, sliders or typed numbers, all working on
 * one ColourChooserState. An input changes the state, which answers with flags, and Refresh
 * updates just the controls those flags name. The colour comes in through SetColour, is loaded
 * into the state by OnInitDialog, and is written back only when OnOK accepts it. Mouse input
 * reaches the pictures through the dialog's event filter, with dragMode_ remembering which one was
 * pressed.
 */
#include "editors/colour4_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/colour_statics.h"
#include "editors/dialog_support.h"

using namespace DialogSupport;
using Field = ColourChooserState::Field;

namespace
{

constexpr int kSwatchSide = 18;
constexpr int kFieldSide = 170;
constexpr int kSliderThickness = 18;
constexpr int kPreviewWidth = 75;
constexpr int kPreviewHeight = 40;
// Resource ids: the swatches from 1002, then the field, the sliders, the
// edits from red to value, the previews.
constexpr int kFirstSwatchId = 1002;
constexpr int kChooserId = 1018;
constexpr int kValueSliderId = 1019;
constexpr int kAlphaSliderId = 1020;
// An edit's id is this plus its field number. Seven edits fit before kPreviewId at 1028, so a
// further field would need the ids after it moved.
constexpr int kFirstEditId = 1021;
constexpr int kPreviewId = 1028;
constexpr int kAlphaPreviewId = 1029;

// Where a mouse position falls on a picture control's image.
QPoint OnImage(const CFillStatic* control, const QPoint& p)
{
    // Positions are counted from inside the frame and held to the image, so a drag beyond a 170
    // pixel field picks column 0 or 169. The inner max keeps the upper bound from falling below 0
    // for an image without size, which std::clamp does not allow.
    return QPoint(
        std::clamp(p.x() - CFillStatic::kInset, 0, std::max(control->GetImageWidth() - 1, 0)),
        std::clamp(p.y() - CFillStatic::kInset, 0, std::max(control->GetImageHeight() - 1, 0)));
}

} // namespace

CColour4Dlg::CColour4Dlg(QWidget* parent) : ValueDialog("Colour Chooser", parent)
{

    static const char* const rgbaLabels[] = {"Red:", "Green:", "Blue:", "Alpha:"};
    static const char* const hsvLabels[] = {"Hue:", "Saturation:", "Value:"};
    ok_ = MakeButton(this, 1, "OK", true);
    cancel_ = MakeButton(this, 2, "Cancel", false);
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    // Cancel skips OnOK, so red_ to alpha_ keep the values they had before.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(MakeGroup(this, "Basic Colours", BuildSwatches()), 0, 0);
    grid->addWidget(MakeGroup(this, "Colour", BuildPickers()), 0, 1, 1, 2);
    // BuildEdits numbers fields upwards from the first one given, so Red to Alpha must stay
    // consecutive in Field, and likewise Hue to Value.
    grid->addWidget(MakeGroup(this, "RGBA", BuildEdits(rgbaLabels, ColourChooserState::Red, 4)), 1,
                    0);
    grid->addWidget(MakeGroup(this, "HSV", BuildEdits(hsvLabels, ColourChooserState::Hue, 3)), 1,
                    1);
    grid->addWidget(MakeGroup(this, "Preview", BuildPreviews()), 1, 2);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 0, 1, 3);

    // Qt's default tab order follows creation, which would put OK and Cancel before the edits.
    // This chain runs through the edits in field order and then to the buttons.
    for (int i = 0; i + 1 < ColourChooserState::FieldCount; ++i)
        setTabOrder(edits_[i], edits_[i + 1]);
    setTabOrder(edits_[ColourChooserState::Value], ok_);
    setTabOrder(ok_, cancel_);
}

// Creates the swatches without colours, which OnInitDialog fills in. Swatch 9 lands in row 9 % 8 =
// 1, column 9 / 8 = 1.
QLayout* CColour4Dlg::BuildSwatches()
{
    auto* layout = new QGridLayout();
    for (int i = 0; i < ColourChooserState::kSwatchCount; ++i)
    {
        auto* swatch = new CFillStatic(this);
        NameControl(swatch, "static", kFirstSwatchId + i);
        swatch->CreateImage(kSwatchSide, kSwatchSide);
        // Presses on the swatch arrive in eventFilter, which tells the swatches apart by pointer
        // through swatches_.
        swatch->installEventFilter(this);
        swatches_[i] = swatch;
        // Two columns of eight, down the left column first.
        layout->addWidget(swatch, i % 8, i / 8);
    }
    return layout;
}

QLayout* CColour4Dlg::BuildPickers()
{
    chooser_ = new CChooserStatic(this);
    valueSlider_ = new CSliderStatic(false, this);
    alphaSlider_ = new CSliderStatic(true, this);
    NameControl(chooser_, "static", kChooserId);
    NameControl(valueSlider_, "static", kValueSliderId);
    NameControl(alphaSlider_, "static", kAlphaSliderId);
    chooser_->CreateImage(kFieldSide, kFieldSide);
    // The value slider lies along the bottom of the field and the alpha slider stands at its
    // right, so each shares the field's length on its long side.
    valueSlider_->CreateImage(kFieldSide, kSliderThickness);
    alphaSlider_->CreateImage(kSliderThickness, kFieldSide);
    // The casts give the list a single element type, without which it could not be deduced from
    // two different classes.
    for (CFillStatic* control :
         {static_cast<CFillStatic*>(chooser_), static_cast<CFillStatic*>(valueSlider_),
          static_cast<CFillStatic*>(alphaSlider_)})
        control->installEventFilter(this);
    auto* layout = new QGridLayout();
    layout->addWidget(chooser_, 0, 0);
    layout->addWidget(alphaSlider_, 0, 1);
    layout->addWidget(valueSlider_, 1, 0);
    return layout;
}

QLayout* CColour4Dlg::BuildEdits(const char* const* labels, int first, int count)
{
    auto* layout = new QGridLayout();
    for (int i = 0; i < count; ++i)
    {
        const int field = first + i;
        auto* edit = new QLineEdit(this);
        NameControl(edit, "edit", kFirstEditId + field);
        edit->setMaxLength(16);
        edit->setMaximumWidth(48);
        edits_[field] = edit;
        // textEdited comes from the user's typing and not from setText, so values written by
        // Refresh do not come back here as input.
        connect(edit, &QLineEdit::textEdited, this,
                [this, field] { OnTyped(static_cast<Field>(field)); });
        layout->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i, 0);
        layout->addWidget(edit, i, 1);
    }
    // The empty row below takes the spare height, keeping the three HSV rows together at the top
    // beside the four RGBA rows.
    layout->setRowStretch(count, 1);
    return layout;
}

QLayout* CColour4Dlg::BuildPreviews()
{
    preview_ = new CFillStatic(this);
    alphaPreview_ = new CAlphaFillStatic(this);
    NameControl(preview_, "static", kPreviewId);
    NameControl(alphaPreview_, "static", kAlphaPreviewId);
    preview_->CreateImage(kPreviewWidth, kPreviewHeight);
    alphaPreview_->CreateImage(kPreviewWidth, kPreviewHeight);
    auto* layout = new QVBoxLayout();
    layout->addWidget(preview_);
    layout->addWidget(alphaPreview_);
    layout->addStretch(1);
    return layout;
}

// Only stores the colour. The controls show it after the next OnInitDialog, so it has to be called
// before that.
void CColour4Dlg::SetColour(float red, float green, float blue, float alpha)
{
    red_ = red;
    green_ = green;
    blue_ = blue;
    alpha_ = alpha;
}

void CColour4Dlg::hideEvent(QHideEvent* event)
{
    // A dialog hidden in mid-drag may never see the release; without this, the drag would still be
    // on when it is shown again.
    dragMode_ = NoDrag;
    QDialog::hideEvent(event);
}

void CColour4Dlg::OnInitDialog()
{
    dragMode_ = NoDrag;
    // The state must be loaded before Refresh, which reads everything it shows from there. This
    // also drops edits left from an earlier showing that was cancelled.
    state_.SetFromUnits(red_, green_, blue_, alpha_);
    for (int i = 0; i < ColourChooserState::kSwatchCount; ++i)
    {
        const std::uint8_t* rgb = ColourChooserState::kSwatches[i];
        swatches_[i]->SetColour(rgb[0], rgb[1], rgb[2]);
    }
    alphaSlider_->SetColour(255, 255, 255);
    // Nothing on screen can be relied on yet, so all parts are brought up to date at once.
    Refresh(ColourChooserState::Everything);
    FocusAndSelect(edits_[ColourChooserState::Red]);
}

// Copies the state into the controls named by `flags` and never changes the state itself.
// `leaveAlone` is an edit whose text must stay as it is, even when its group is flagged.
void CColour4Dlg::Refresh(unsigned flags, QLineEdit* leaveAlone)
{
    using S = ColourChooserState;
    const int r = state_.Get(S::Red);
    const int g = state_.Get(S::Green);
    const int b = state_.Get(S::Blue);
    if (flags & S::ChooserMarker)
    {
        int x = 0, y = 0;
        // Markers are computed from the size of the image, so they follow if the size constants
        // change.
        state_.ChooserMarkerAt(chooser_->GetImageWidth(), chooser_->GetImageHeight(), x, y);
        chooser_->SetMarker(x, y);
    }
    if (flags & S::ValueMarker)
        valueSlider_->SetMarker(state_.ValueMarkerAt(valueSlider_->GetImageWidth()));
    if (flags & S::ValueColour)
    {
        int sr = 0, sg = 0, sb = 0;
        state_.ValueSliderColour(sr, sg, sb);
        valueSlider_->SetColour(sr, sg, sb);
    }
    if (flags & S::AlphaMarker)
        alphaSlider_->SetMarker(state_.AlphaMarkerAt(alphaSlider_->GetImageHeight()));
    if (flags & S::PreviewColour)
        preview_->SetColour(r, g, b);
    if (flags & S::AlphaPreviewColour)
        alphaPreview_->SetColour(r, g, b);
    if (flags & S::AlphaPreviewAlpha)
    {
        alphaPreview_->SetAlpha(state_.Get(S::Alpha));
        alphaPreview_->update();
    }
    // While this is set OnTyped returns at once, so filling the edits cannot feed numbers back
    // into the state halfway through the update.
    updating_ = true;
    auto show = [&](Field field)
    {
        if (edits_[field] != leaveAlone)
            edits_[field]->setText(QString::number(state_.Get(field)));
    };
    if (flags & S::RgbEdits)
        for (Field field : {S::Red, S::Green, S::Blue})
            show(field);
    if (flags & S::AlphaEdit)
        show(S::Alpha);
    if (flags & S::HsvEdits)
        for (Field field : {S::Hue, S::Saturation, S::Value})
            show(field);
    updating_ = false;
}

void CColour4Dlg::OnTyped(Field field)
{
    if (updating_)
        return;
    QLineEdit* edit = edits_[field];
    bool corrected = false;
    // The state takes the text and says which controls are now out of date, and whether the value
    // it kept differs from what was typed.
    const unsigned flags = state_.Type(field, EditText(edit), corrected);
    // A corrected entry is replaced by the state's number, with the cursor at the end and nothing
    // selected, so that the next key adds to it instead of overwriting it.
    if (corrected)
    {
        updating_ = true;
        edit->setText(QString::number(state_.Get(field)));
        edit->deselect();
        edit->end(false);
        updating_ = false;
    }
    // The edit being typed in is passed as the one to leave alone: setText would move the cursor
    // to the end after each key.
    Refresh(flags, edit);
}

bool CColour4Dlg::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    const QEvent::Type type = event->type();
    // Checking the type first is what makes the cast to QMouseEvent below valid; anything else
    // takes the normal path.
    if (!control || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
                     type != QEvent::MouseButtonRelease))
        return QDialog::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint p = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
    {
        Pick(control, p, true);
        return true;
    }
    // Moves count only after a press on the field or a slider. Each one picks again, so the colour
    // follows the mouse.
    if (type == QEvent::MouseMove && dragMode_ != NoDrag)
    {
        if (!(mouse->buttons() & Qt::LeftButton))
            dragMode_ = NoDrag; // the release went elsewhere
        else
            Pick(control, p, false);
        return true;
    }
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
    {
        dragMode_ = NoDrag;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Handles a press and the moves after it. A press first finds out what was hit, then goes on into
// the switch, so a plain click already picks a colour; a move skips straight to the switch.
void CColour4Dlg::Pick(QWidget* control, const QPoint& p, bool press)
{
    if (press)
    {
        for (int i = 0; i < ColourChooserState::kSwatchCount; ++i)
            if (control == swatches_[i])
            {
                // A swatch is applied at once and leaves dragMode_ alone, so moving on with the
                // button down does nothing more.
                Refresh(state_.PickSwatch(i));
                return;
            }
        if (control == chooser_)
            dragMode_ = ChooserDrag;
        else if (control == valueSlider_)
            dragMode_ = ValueDrag;
        else if (control == alphaSlider_)
            dragMode_ = AlphaDrag;
        else
            return;
    }
    // During a drag the control that was pressed has the mouse.
    switch (dragMode_)
    {
    case ChooserDrag:
    {
        // Each case converts against its own control, not `control`, as dragMode_ alone decides
        // what a move changes.
        const QPoint at = OnImage(chooser_, p);
        Refresh(state_.PickChooser(at.x(), at.y(), chooser_->GetImageWidth(),
                                   chooser_->GetImageHeight()));
        break;
    }
    case ValueDrag:
        Refresh(state_.PickValue(OnImage(valueSlider_, p).x(), valueSlider_->GetImageWidth()));
        break;
    case AlphaDrag:
        Refresh(state_.PickAlpha(OnImage(alphaSlider_, p).y(), alphaSlider_->GetImageHeight()));
        break;
    case NoDrag:
        break;
    }
}

void CColour4Dlg::OnOK()
{
    // Each entry must be a number in its range; the dialog stays open on
    // the first that is not.
    static const Field order[] = {ColourChooserState::Red,   ColourChooserState::Blue,
                                  ColourChooserState::Green, ColourChooserState::Alpha,
                                  ColourChooserState::Hue,   ColourChooserState::Saturation,
                                  ColourChooserState::Value};
    // Entries go into a copy, so if the fifth one is refused, the first four have not touched
    // state_.
    ColourChooserState entered = state_;
    for (Field field : order)
    {
        int value = 0;
        if (!ReadIntegerEntry(edits_[field], 0, ColourChooserState::Maximum(field), value))
            return;
        entered.Set(field, value);
    }
    state_ = entered;
    // Results are written before accept, so whoever is told of the acceptance finds the new colour
    // in place.
    state_.GetUnits(red_, green_, blue_, alpha_);
    accept();
}
