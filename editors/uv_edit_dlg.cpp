/*
 * Edits two texture coordinates in a modal dialog, typed into four number edits or dragged out
 * over a picture. The members u1_ to v2_ hold the values, and corner1_ and corner2_ are the same
 * two points in dialog pixels; typing, pressing and dragging update both forms. OnInitDialog
 * copies the caller's pixels, measures where the picture lies and derives the corners, so SetUV
 * and SetBitmap have to come before the dialog is shown. The values change while the user works,
 * so the getters return edited values after Cancel too, and the caller must check the result of
 * DoModal.
 */
#include "editors/uv_edit_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "attrview/child_controls.h"
#include "editors/colour_conversion.h"
#include "editors/colour_ref.h"
#include "editors/dialog_support.h"

using namespace DialogSupport;

namespace
{

// Tied to kImageSide: a change to the image's side needs a change here. As a power of two the
// factor adds no rounding, so offset 64 gives exactly 0.25.
constexpr float kPixelToUV = 0.00390625f; // 1/256
constexpr ColourRef kSelectionColour = 0x00C8C800;

QGroupBox* PairGroup(QWidget* parent, const char* title, PLib::FloatEdit* a, PLib::FloatEdit* b)
{
    auto* row = new QHBoxLayout();
    row->addWidget(a);
    row->addWidget(b);
    return MakeGroup(parent, title, row);
}

} // namespace

CUVEditDlg::CUVEditDlg(QWidget* parent)
    : ValueDialog("UV Edit", parent),
      u1Edit_(new PLib::FloatEdit(PLib::FloatEdit::FullPrecision, this)),
      v1Edit_(new PLib::FloatEdit(PLib::FloatEdit::FullPrecision, this)),
      u2Edit_(new PLib::FloatEdit(PLib::FloatEdit::FullPrecision, this)),
      v2Edit_(new PLib::FloatEdit(PLib::FloatEdit::FullPrecision, this)),
      imagePos_(new QWidget(this)),
      ok_(MakeButton(this, 1, "OK", true)),
      cancel_(MakeButton(this, 2, "Cancel", false))
{
    NameControl(u1Edit_, "edit", 1000);
    NameControl(v1Edit_, "edit", 1002);
    NameControl(u2Edit_, "edit", 1003);
    NameControl(v2Edit_, "edit", 1004);
    for (PLib::FloatEdit* edit : {u1Edit_, v1Edit_, u2Edit_, v2Edit_})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { OnTyped(edit); });
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // An empty, invisible widget holds the image's place; the dialog draws
    // the image there and takes the mouse over it.
    NameControl(imagePos_, "group", 1029);
    imagePos_->setFixedSize(kImageSide, kImageSide);
    imagePos_->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* grid = new QGridLayout(this);
    grid->addWidget(imagePos_, 0, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(PairGroup(this, "UV1", u1Edit_, v1Edit_), 1, 0);
    grid->addWidget(PairGroup(this, "UV2", u2Edit_, v2Edit_), 1, 1);
    grid->addWidget(ok_, 2, 0, Qt::AlignLeft);
    grid->addWidget(cancel_, 2, 1, Qt::AlignRight);
    setTabOrder(u1Edit_, v1Edit_);
    setTabOrder(v1Edit_, u2Edit_);
    setTabOrder(u2Edit_, v2Edit_);
    setTabOrder(v2Edit_, ok_);
    setTabOrder(ok_, cancel_);
}

void CUVEditDlg::SetUV(float u1, float v1, float u2, float v2)
{
    u1_ = u1;
    v1_ = v1;
    u2_ = u2;
    v2_ = v2;
}

void CUVEditDlg::SetBitmap(Colour* pixels, int width, int height)
{
    pixels_ = pixels;
    width_ = width;
    height_ = height;
}

// The ids are the ones given to NameControl in the constructor. 1001 is not among them and, like
// every other unknown id, gives null.
PLib::FloatEdit* CUVEditDlg::GetEdit(int id) const
{
    switch (id)
    {
    case 1000:
        return u1Edit_;
    case 1002:
        return v1Edit_;
    case 1003:
        return u2Edit_;
    case 1004:
        return v2Edit_;
    default:
        return nullptr;
    }
}

void CUVEditDlg::OnInitDialog()
{
    // Cleared first, so a dialog shown again without pixels does not draw the earlier picture.
    image_ = QImage();
    if (pixels_ && width_ > 0 && height_ > 0)
    {
        // The pixels are the caller's: copy them into an image of our own.
        const QImage view(reinterpret_cast<const uchar*>(pixels_), width_, height_,
                          static_cast<qsizetype>(width_) * 4, QImage::Format_RGB32);
        // The view only refers to the caller's rows, four bytes a pixel without padding. copy()
        // gives image_ its own memory, so painting does not read pixels_.
        image_ = view.copy();
    }
    for (PLib::FloatEdit* edit : {u1Edit_, v1Edit_, u2Edit_, v2Edit_})
        edit->SetDecimalPlaces(PLib::FloatEdit::Places4);
    ShowValues();
    // The layout decides where imagePos_ lies, so the rectangle is measured at each show and is
    // empty before the first one.
    const QPoint topLeft = imagePos_->mapTo(this, QPoint(0, 0));
    imageRect_ = QRect(topLeft.x() - 1, topLeft.y() - 1, kImageSide, kImageSide);
    // CornerAt adds its offsets to imageRect_, so the corners can be worked out only after it is
    // set.
    corner1_ = CornerAt(u1_, v1_);
    corner2_ = CornerAt(u2_, v2_);
    FocusAndSelect(u1Edit_);
    update();
}

void CUVEditDlg::ShowValues()
{
    u1Edit_->SetValue(u1_);
    v1Edit_->SetValue(v1_);
    u2Edit_->SetValue(u2_);
    v2Edit_->SetValue(v2_);
}

// (0.5, 0.25) lies 128 pixels right of and 64 below the top left of imageRect_. Typed values are
// not held to 0 … 1, so a corner may fall outside the image. The limits of eight image sides,
// ±2048 pixels, matter because converting a float too large for an int is undefined.
QPoint CUVEditDlg::CornerAt(float u, float v) const
{
    const int lo = -8 * kImageSide;
    const int hi = 8 * kImageSide;
    return QPoint(imageRect_.left() + ColourConversion::TruncClamped(u * kImageSide, lo, hi),
                  imageRect_.top() + ColourConversion::TruncClamped(v * kImageSide, lo, hi));
}

QRect CUVEditDlg::SelectionRect() const
{
    return QRect(corner1_, corner2_).normalized();
}

// The selection is taken before and after the move, because the old outline has to be erased as
// well as the new one drawn. `corner` must be corner1_ or corner2_ itself, since SelectionRect
// reads those members.
void CUVEditDlg::MoveCorner(QPoint& corner, const QPoint& to)
{
    const QRect before = SelectionRect();
    corner = to;
    update(before.united(SelectionRect()).adjusted(-1, -1, 1, 1));
}

void CUVEditDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!image_.isNull())
        painter.drawImage(imageRect_, image_);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A black frame just outside the image and one just inside its edge.
    painter.drawRect(imageRect_.adjusted(-1, -1, 0, 0));
    // A one-pixel pen draws an outline one pixel wider and higher than its rectangle. This one is
    // 253 wide and covers offsets 1 to 254 of the image's 0 to 255; the selection below is made
    // one smaller for the same reason.
    painter.drawRect(imageRect_.adjusted(1, 1, -2, -2));
    const ColourRef c = kSelectionColour;
    painter.setPen(QPen(QColor(ColourRefRed(c), ColourRefGreen(c), ColourRefBlue(c)), 1));
    const QRect selection = SelectionRect();
    painter.drawRect(selection.adjusted(0, 0, -1, -1));
}

// A left press inside the image sets the first corner and starts a drag; the second corner stays
// where it was until the mouse moves. contains() leaves out the far edge, so a press gives at most
// 255/256.
void CUVEditDlg::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && imageRect_.contains(p))
    {
        u1_ = static_cast<float>(p.x() - imageRect_.left()) * kPixelToUV;
        v1_ = static_cast<float>(p.y() - imageRect_.top()) * kPixelToUV;
        u1Edit_->SetValue(u1_);
        v1Edit_->SetValue(v1_);
        MoveCorner(corner1_, p);
        dragMode_ = 2;
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void CUVEditDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (dragMode_ == 2 && !(event->buttons() & Qt::LeftButton))
        dragMode_ = 0; // the release went elsewhere
    if (dragMode_ == 2)
    {
        const QPoint p = event->position().toPoint();
        // The far edge counts, so a drag can reach 1.
        const QPoint clamped(std::clamp(p.x(), imageRect_.left(), imageRect_.left() + kImageSide),
                             std::clamp(p.y(), imageRect_.top(), imageRect_.top() + kImageSide));
        // A pointer 300 pixels right of the image's left edge is clamped to offset 256 and gives
        // u2 = 1; one left of the image gives 0.
        u2_ = static_cast<float>(clamped.x() - imageRect_.left()) * kPixelToUV;
        v2_ = static_cast<float>(clamped.y() - imageRect_.top()) * kPixelToUV;
        u2Edit_->SetValue(u2_);
        v2Edit_->SetValue(v2_);
        MoveCorner(corner2_, clamped);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void CUVEditDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragMode_ = 0;
    QDialog::mouseReleaseEvent(event);
}

// Hiding ends a drag whose release may never arrive, so the next show starts without one.
void CUVEditDlg::hideEvent(QHideEvent* event)
{
    dragMode_ = 0;
    QDialog::hideEvent(event);
}

void CUVEditDlg::OnTyped(PLib::FloatEdit* edit)
{
    const float value = edit->GetValue();
    if (edit == u1Edit_ || edit == v1Edit_)
    {
        (edit == u1Edit_ ? u1_ : v1_) = value;
        MoveCorner(corner1_, CornerAt(u1_, v1_));
    }
    else
    {
        (edit == u2Edit_ ? u2_ : v2_) = value;
        MoveCorner(corner2_, CornerAt(u2_, v2_));
    }
}

// u and v are ordered separately, which keeps the rectangle but may pair the numbers anew: (0.75,
// 0.25) and (0.25, 0.5) become (0.25, 0.25) and (0.75, 0.5).
void CUVEditDlg::OnOK()
{
    if (u1_ > u2_)
        std::swap(u1_, u2_);
    if (v1_ > v2_)
        std::swap(v1_, v2_);
    accept();
}
