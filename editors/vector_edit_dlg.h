#pragma once

#include "editors/value_dialog.h"
#include "editors/vector2d_ctrl.h"
#include "foundation/math/vector.h"
#include "platform/cstring.h"

class QGroupBox;
class QPushButton;

namespace PLib
{
class FloatEdit;
}

// The "Vector Editor": a vector as direction pickers in the XY and YZ
// planes, its components and a scale. The caller sets the values, runs the
// dialog and on OK uses scale × (x, y, z). A normalised vector is kept at
// unit length while the user types or drags (its scale is then fixed); in
// two dimensions z and the YZ plane are disabled.
class FLARX_API CVectorEditDlg : public ValueDialog, public Vector2DCtrlObserver
{
public:
    // Three dimensions, (1, 0, 0), scale 1, normalised.
    explicit CVectorEditDlg(QWidget* parent = nullptr);
    // Two dimensions, (x, y, 0), scale |scale|.
    CVectorEditDlg(const Vector2& vector, float scale, bool normalised, QWidget* parent = nullptr);
    // Three dimensions, scale |scale|.
    CVectorEditDlg(const Vector3& vector, float scale, bool normalised, QWidget* parent = nullptr);

    float GetX() const { return x_; }
    float GetY() const { return y_; }
    float GetZ() const { return z_; }
    float GetScale() const { return scale_; }
    bool IsNormalised() const { return normalised_; }
    bool IsThreeDimensional() const { return threeDimensions_; }
    void SetVector(const Vector3& vector);
    void SetScale(float scale) { scale_ = scale; }
    void SetNormalised(bool normalised) { normalised_ = normalised; }
    void SetThreeDimensional(bool threeD) { threeDimensions_ = threeD; }
    // The titles of the component groups ("X", "Y", "Z" unless set).
    void SetLabels(const CString& x, const CString& y, const CString& z);

    // Fills the controls; runs when the dialog is shown.
    void OnInitDialog() override;
    // Checks the component entries and closes with OK.
    void OnOK();

    void OnPointChange(Vector2DCtrl* control, float& x, float& y) override;

    Vector2DCtrl* GetXYPlane() const { return xyPlane_; }
    Vector2DCtrl* GetYZPlane() const { return yzPlane_; }
    PLib::FloatEdit* GetEdit(int index) const { return edits_[index]; }
    PLib::FloatEdit* GetScaleEdit() const { return scaleEdit_; }

private:
    void Build();
    // The user typed component `index`.
    void OnComponentTyped(int index);
    void OnScaleTyped();
    // Writes the components (all, or all but `skip`) and the planes.
    void ShowComponents(int skip = -1);
    void ShowScale();
    void UpdatePlanes();
    float& Component(int index) { return index == 0 ? x_ : index == 1 ? y_ : z_; }

    bool threeDimensions_;
    bool controlsCreated_ = false;
    Vector2DCtrl* xyPlane_ = nullptr;
    Vector2DCtrl* yzPlane_ = nullptr;
    CString labels_[3] = {"X", "Y", "Z"};
    PLib::FloatEdit* edits_[3] = {};
    PLib::FloatEdit* scaleEdit_ = nullptr;
    QGroupBox* groups_[3] = {};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    float x_;
    float y_;
    float z_;
    float scale_;
    bool normalised_;
    bool updating_ = false;
};
