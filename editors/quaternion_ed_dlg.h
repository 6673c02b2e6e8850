#pragma once

#include "editors/angle_ctrl.h"
#include "editors/value_dialog.h"
#include "foundation/math/quaternion.h"

class QPushButton;

namespace PLib
{
class FloatEdit;
}

// The "Quaternion Editor": a rotation as pitch, roll and yaw in degrees
// (the turns about X, Y and Z of QuaternionToEuler), each with an angle
// picker. The caller sets the quaternion, runs the dialog and on OK reads
// it back; OK without a change of angle gives back the quaternion exactly
// as it came in.
class FLARX_API QuaternionEdDlg : public ValueDialog, public AngleCtrlObserver
{
public:
    explicit QuaternionEdDlg(QWidget* parent = nullptr);

    const Quaternion& GetQuaternion() const { return quaternion_; }
    void SetQuaternion(const Quaternion& q) { quaternion_ = q; }
    float GetPitch() const { return pitch_; }
    float GetRoll() const { return roll_; }
    float GetYaw() const { return yaw_; }

    // Shows the quaternion's angles; runs when the dialog is shown.
    void OnInitDialog() override;
    // Builds the quaternion from the angles and closes with OK.
    void OnOK();

    void OnAngleChange(AngleCtrl* control, float& angle) override;

    PLib::FloatEdit* GetPitchEdit() const { return pitchEdit_; }
    PLib::FloatEdit* GetRollEdit() const { return rollEdit_; }
    PLib::FloatEdit* GetYawEdit() const { return yawEdit_; }
    AngleCtrl* GetPitchCtrl() const { return pitchCtrl_; }
    AngleCtrl* GetRollCtrl() const { return rollCtrl_; }
    AngleCtrl* GetYawCtrl() const { return yawCtrl_; }

    // Degrees to radians and back, as the dialog converts them.
    static float ToRadians(float degrees);
    static float ToDegrees(float radians);

private:
    void OnTyped(PLib::FloatEdit* edit);
    void ShowAngles();

    Quaternion quaternion_;
    bool updating_ = false;
    float roll_ = 0;
    float pitch_ = 0;
    float yaw_ = 0;
    // The angles the quaternion came in as.
    float startRoll_ = 0;
    float startPitch_ = 0;
    float startYaw_ = 0;
    PLib::FloatEdit* rollEdit_;
    PLib::FloatEdit* pitchEdit_;
    PLib::FloatEdit* yawEdit_;
    AngleCtrl* rollCtrl_;
    AngleCtrl* pitchCtrl_;
    AngleCtrl* yawCtrl_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
