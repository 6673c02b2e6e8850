/*
 * Edits a vector as three components and a scale, through number edits and two plane controls that
 * share x_, y_, z_ and scale_. Typing a component goes through OnComponentTyped and dragging in a
 * plane through OnPointChange; both leave the arithmetic to VectorEditMath and then refresh the
 * other controls. updating_ is set while code fills the edits, so the typing handlers ignore those
 * changes. Values set by the caller reach the controls in OnInitDialog, at the next show.
 */
#include "editors/vector_edit_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <cmath>

#include "attrview/child_controls.h"
#include "attrview/qt_text.h"
#include "editors/dialog_support.h"
#include "editors/vector_edit_math.h"
#include "platform/message_box.h"

using namespace DialogSupport;

namespace
{

// Both tables are indexed like Component(): 0 x, 1 y, 2 z.
constexpr int kComponentEditIds[3] = {1018, 1019, 1020};
constexpr int kComponentGroupIds[3] = {1033, 1034, 1035};
constexpr int kScaleEditId = 1021;
// The plane controls: 64 dialog units square.
constexpr int kPlaneSide = 96;

} // namespace

CVectorEditDlg::CVectorEditDlg(QWidget* parent)
    : ValueDialog("Vector Editor", parent),
      threeDimensions_(true),
      x_(1),
      y_(0),
      z_(0),
      scale_(1),
      normalised_(true)
{
    Build();
}

// fabs drops the sign of the scale here and in the constructor below, while SetScale stores its
// argument unchanged.
CVectorEditDlg::CVectorEditDlg(const Vector2& vector, float scale, bool normalised, QWidget* parent)
    : ValueDialog("Vector Editor", parent),
      threeDimensions_(false),
      x_(vector.x),
      y_(vector.y),
      z_(0),
      scale_(std::fabs(scale)),
      normalised_(normalised)
{
    Build();
}

CVectorEditDlg::CVectorEditDlg(const Vector3& vector, float scale, bool normalised, QWidget* parent)
    : ValueDialog("Vector Editor", parent),
      threeDimensions_(true),
      x_(vector.x),
      y_(vector.y),
      z_(vector.z),
      scale_(std::fabs(scale)),
      normalised_(normalised)
{
    Build();
}

void CVectorEditDlg::Build()
{
    xyPlane_ = new Vector2DCtrl(this);
    yzPlane_ = new Vector2DCtrl(this);
    xyPlane_->setObjectName("xyPlane");
    yzPlane_->setObjectName("yzPlane");
    for (Vector2DCtrl* plane : {xyPlane_, yzPlane_})
    {
        plane->setFixedSize(kPlaneSide, kPlaneSide);
        plane->SetObserver(this);
    }
    controlsCreated_ = true;

    for (int i = 0; i < 3; ++i)
    {
        edits_[i] = new PLib::FloatEdit(PLib::FloatEdit::Places4, this);
        NameControl(edits_[i], "edit", kComponentEditIds[i]);
        groups_[i] = MakeGroup(this, labels_[i].c_str(), edits_[i]);
        NameControl(groups_[i], "group", kComponentGroupIds[i]);
        connect(edits_[i], &QLineEdit::textEdited, this, [this, i] { OnComponentTyped(i); });
    }
    scaleEdit_ = new PLib::FloatEdit(PLib::FloatEdit::Places4, this);
    NameControl(scaleEdit_, "edit", kScaleEditId);
    QGroupBox* scaleGroup = MakeGroup(this, "Scale", scaleEdit_);
    connect(scaleEdit_, &QLineEdit::textEdited, this, [this] { OnScaleTyped(); });

    ok_ = MakeButton(this, 1, "OK", true);
    cancel_ = MakeButton(this, 2, "Cancel", false);
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // X and Y down the left, Z and the scale down the right, as the planes
    // above them.
    auto* grid = new QGridLayout(this);
    grid->addWidget(xyPlane_, 0, 0, Qt::AlignCenter);
    grid->addWidget(yzPlane_, 0, 1, Qt::AlignCenter);
    grid->addWidget(groups_[0], 1, 0);
    grid->addWidget(groups_[2], 1, 1);
    grid->addWidget(groups_[1], 2, 0);
    grid->addWidget(scaleGroup, 2, 1);
    grid->addWidget(ok_, 3, 0);
    grid->addWidget(cancel_, 3, 1);
    // Tab runs down the left column and then the right one (X, Y, Z, scale), not along the rows.
    // Each call puts its second control after its first, so the calls form a chain and must stay
    // in this order.
    setTabOrder(edits_[0], edits_[1]);
    setTabOrder(edits_[1], edits_[2]);
    setTabOrder(edits_[2], scaleEdit_);
    setTabOrder(scaleEdit_, ok_);
    setTabOrder(ok_, cancel_);
}

// z is dropped while the dialog is two-dimensional, so a caller who wants to keep it must call
// SetThreeDimensional(true) first.
void CVectorEditDlg::SetVector(const Vector3& vector)
{
    x_ = vector.x;
    y_ = vector.y;
    z_ = threeDimensions_ ? vector.z : 0.0f;
}

void CVectorEditDlg::SetLabels(const CString& x, const CString& y, const CString& z)
{
    labels_[0] = x;
    labels_[1] = y;
    labels_[2] = z;
}

void CVectorEditDlg::OnInitDialog()
{
    edits_[2]->setEnabled(threeDimensions_);
    yzPlane_->setEnabled(threeDimensions_);
    if (!threeDimensions_)
        z_ = 0.0f;
    ShowComponents();
    // With a zero vector there is no length from which SplitDirectionAndScale could take a scale.
    // A zero scale would survive the first drag, and scale × vector would stay zero whatever
    // direction was picked.
    if (scale_ == 0.0f && x_ * x_ + y_ * y_ + z_ * z_ == 0.0f)
        scale_ = 1.0f;
    ShowScale();
    scaleEdit_->setEnabled(!normalised_);
    FocusAndSelect(edits_[0]);
    // SetLabels only stores the texts; they become titles here.
    for (int i = 0; i < 3; ++i)
        groups_[i]->setTitle(PLib::ToQString(labels_[i]));
}

void CVectorEditDlg::ShowComponents(int skip)
{
    updating_ = true;
    for (int i = 0; i < 3; ++i)
        if (i != skip)
            edits_[i]->SetValue(Component(i));
    updating_ = false;
    UpdatePlanes();
}

void CVectorEditDlg::ShowScale()
{
    updating_ = true;
    scaleEdit_->SetValue(scale_);
    updating_ = false;
}

void CVectorEditDlg::UpdatePlanes()
{
    Vector2 xy;
    Vector2 yz;
    VectorEditMath::PlanePoints(x_, y_, z_, xy, yz);
    xyPlane_->SetX(xy.x);
    xyPlane_->SetY(xy.y);
    yzPlane_->SetX(yz.x);
    yzPlane_->SetY(yz.y);
}

void CVectorEditDlg::OnComponentTyped(int index)
{
    if (updating_)
        return;
    const float typed = edits_[index]->GetValue();
    Component(index) = typed;
    // Without normalising, the other two components keep their values.
    if (normalised_)
        VectorEditMath::CompleteTyped(threeDimensions_, index, x_, y_, z_);
    // The text being typed stays as it is unless the typed number itself
    // had to change (a component beyond ±1 of a unit vector).
    ShowComponents(Component(index) == typed ? index : -1);
}

void CVectorEditDlg::OnScaleTyped()
{
    if (updating_)
        return;
    scale_ = scaleEdit_->GetValue();
    // Zero passes without a message. For a vector that is not normalised, the next drag replaces a
    // zero scale with the vector's length.
    if (scale_ < 0.0f)
    {
        Platform::ShowMessage("Scale must be zero or greater.", kDefaultCaption, Platform::MsgOk);
        FocusAndSelect(scaleEdit_);
    }
}

void CVectorEditDlg::OnPointChange(Vector2DCtrl* control, float& a, float& b)
{
    const bool fromXY = control == xyPlane_;
    // This has to come before the picked point is applied. In three dimensions it moves the
    // vector's length into the scale, and once the components are overwritten that length is lost.
    VectorEditMath::SplitDirectionAndScale(threeDimensions_, normalised_, x_, y_, z_, scale_);
    VectorEditMath::ApplyPlanePoint(threeDimensions_, normalised_, fromXY, a, b, x_, y_, z_);
    if (fromXY)
    {
        // a and b are the control's own stored point, so writing the completed components back
        // makes its pointer agree with the dialog.
        a = x_;
        b = y_;
        if (threeDimensions_)
        {
            yzPlane_->SetX(y_);
            yzPlane_->SetY(z_);
        }
    }
    else
    {
        a = y_;
        b = z_;
        xyPlane_->SetX(x_);
        xyPlane_->SetY(y_);
    }
    updating_ = true;
    // ShowComponents would set both planes as well, including the one being dragged, so only the
    // edits are written here.
    for (int i = 0; i < 3; ++i)
        edits_[i]->SetValue(Component(i));
    updating_ = false;
    ShowScale();
}

void CVectorEditDlg::OnOK()
{
    // Every entry must read as a number. The components keep the precision
    // the dialog computed them in; the edits show them rounded to four
    // places, and what the user typed is in them already.
    for (int i = 0; i < 3; ++i)
    {
        // The number itself is discarded; what counts is whether the text reads as one. The Z edit
        // is disabled in two dimensions and is then skipped.
        float value = 0;
        if (edits_[i]->isEnabled() && !ReadNumberEntry(edits_[i], value))
            return;
    }
    accept();
}
