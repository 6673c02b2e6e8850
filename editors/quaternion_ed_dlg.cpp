/*
 * Keeps a rotation as three angles in degrees and shows each in both an edit and a picker. Typing
 * goes through OnTyped to the stored angle and on to the pickers; dragging a picker goes through
 * OnAngleChange to the stored angle and on to the edit. updating_ marks changes made by the dialog
 * itself, so that they are not taken for typing. The caller's quaternion is turned into angles in
 * OnInitDialog and is replaced, if at all, in OnOK.
 */
#include "editors/quaternion_ed_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <algorithm>

#include "attrview/child_controls.h"
#include "editors/dialog_support.h"
#include "foundation/math/matrix.h"
#include "foundation/math/rotation.h"

using namespace DialogSupport;

namespace
{

constexpr int kAngleSide = 96;

AngleCtrl* MakeAngleCtrl(QWidget* parent, const char* name, AngleCtrl::Mode mode,
                         AngleCtrlObserver* observer)
{
    auto* control = new AngleCtrl(parent);
    control->setObjectName(name);
    control->SetMode(mode);
    control->SetObserver(observer);
    control->setFixedSize(kAngleSide, kAngleSide);
    return control;
}

} // namespace

QuaternionEdDlg::QuaternionEdDlg(QWidget* parent)
    : ValueDialog("Quaternion Editor", parent),
      rollEdit_(new PLib::FloatEdit(PLib::FloatEdit::Places4, this)),
      pitchEdit_(new PLib::FloatEdit(PLib::FloatEdit::Places4, this)),
      yawEdit_(new PLib::FloatEdit(PLib::FloatEdit::Places4, this)),
      rollCtrl_(MakeAngleCtrl(this, "RollEd", AngleCtrl::HalfCircle2, this)),
      pitchCtrl_(MakeAngleCtrl(this, "PitchEd", AngleCtrl::HalfCircle, this)),
      yawCtrl_(MakeAngleCtrl(this, "YawEd", AngleCtrl::FullCircle, this)),
      ok_(MakeButton(this, 1, "OK", true)),
      cancel_(MakeButton(this, 2, "Cancel", false))
{
    NameControl(pitchEdit_, "edit", 1026);
    NameControl(rollEdit_, "edit", 1027);
    NameControl(yawEdit_, "edit", 1028);
    // QLineEdit emits textEdited for the user's edits and not for setText, so this connection is
    // for typing alone.
    for (PLib::FloatEdit* edit : {pitchEdit_, rollEdit_, yawEdit_})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { OnTyped(edit); });
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(pitchCtrl_, 0, 0, Qt::AlignCenter);
    grid->addWidget(rollCtrl_, 0, 1, Qt::AlignCenter);
    grid->addWidget(yawCtrl_, 0, 2, Qt::AlignCenter);
    grid->addWidget(MakeGroup(this, "Pitch", pitchEdit_), 1, 0);
    grid->addWidget(MakeGroup(this, "Roll", rollEdit_), 1, 1);
    grid->addWidget(MakeGroup(this, "Yaw", yawEdit_), 1, 2);
    grid->addWidget(ok_, 2, 0);
    grid->addWidget(cancel_, 2, 2);
    setTabOrder(pitchEdit_, rollEdit_);
    setTabOrder(rollEdit_, yawEdit_);
    setTabOrder(yawEdit_, ok_);
    setTabOrder(ok_, cancel_);
}

// 90 degrees gives about 1.5708. A trip through both conversions can differ in the last digits, so
// converted angles should not be expected to match bit for bit.
float QuaternionEdDlg::ToRadians(float degrees)
{
    return degrees * 3.1415927f * 0.0055555557f;
}

float QuaternionEdDlg::ToDegrees(float radians)
{
    return radians * 57.295777918682f;
}

void QuaternionEdDlg::OnInitDialog()
{
    updating_ = true;
    const Vector3 e = QuaternionToEuler(quaternion_);
    // The current and the starting angle receive the same float, which is what lets OnOK compare
    // them exactly. Pitch is the turn about X, roll about Y and yaw about Z.
    pitch_ = startPitch_ = ToDegrees(e.x);
    roll_ = startRoll_ = ToDegrees(e.y);
    yaw_ = startYaw_ = ToDegrees(e.z);
    rollEdit_->SetValue(roll_);
    pitchEdit_->SetValue(pitch_);
    yawEdit_->SetValue(yaw_);
    ShowAngles();
    FocusAndSelect(pitchEdit_);
    updating_ = false;
}

// Pushes the stored angles, not the text, to all three pickers, so after typing they show the
// limited value.
void QuaternionEdDlg::ShowAngles()
{
    rollCtrl_->SetAngle(ToRadians(roll_));
    pitchCtrl_->SetAngle(ToRadians(pitch_));
    yawCtrl_->SetAngle(ToRadians(yaw_));
    for (AngleCtrl* control : {rollCtrl_, pitchCtrl_, yawCtrl_})
        control->update();
}

void QuaternionEdDlg::OnTyped(PLib::FloatEdit* edit)
{
    if (updating_)
        return;
    // The stored angle is limited; the text stays as typed.
    const float value = edit->GetValue();
    // Typing 120 for roll stores 90: the picker shows 90 and OK uses 90, while the edit still
    // reads 120. Yaw alone has the full turn, from -180 to 180.
    if (edit == rollEdit_)
        roll_ = std::clamp(value, -90.0f, 90.0f);
    else if (edit == pitchEdit_)
        pitch_ = std::clamp(value, -90.0f, 90.0f);
    else
        yaw_ = std::clamp(value, -180.0f, 180.0f);
    ShowAngles();
}

void QuaternionEdDlg::OnAngleChange(AngleCtrl* control, float& angle)
{
    // Set before the edit is filled: if OnTyped ran now, it would read the angle back from the
    // text and replace the one the picker reported.
    updating_ = true;
    const float degrees = ToDegrees(angle);
    if (control == rollCtrl_)
    {
        roll_ = degrees;
        rollEdit_->SetValue(roll_);
    }
    else if (control == pitchCtrl_)
    {
        pitch_ = degrees;
        pitchEdit_->SetValue(pitch_);
    }
    else if (control == yawCtrl_)
    {
        yaw_ = degrees;
        yawEdit_->SetValue(yaw_);
    }
    updating_ = false;
}

void QuaternionEdDlg::OnOK()
{
    // Rebuilding from the angles would not give the same quaternion back
    // (rounding, and the poles): an untouched rotation is returned as is.
    if (pitch_ != startPitch_ || roll_ != startRoll_ || yaw_ != startYaw_)
    {
        // The factors pair the axes with the angles as OnInitDialog does. Matrix products depend
        // on their order, so swapping two factors would build a different rotation from the same
        // angles. A change to one angle rebuilds the quaternion from all three.
        const Matrix4 m = Matrix4RotationX(ToRadians(pitch_)) * Matrix4RotationY(ToRadians(roll_)) *
                          Matrix4RotationZ(ToRadians(yaw_));
        quaternion_ = QuaternionFromMatrix4(m, false);
    }
    accept();
}
