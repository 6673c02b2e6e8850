#pragma once

#include "editors/property_button_editor.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "platform/cstring.h"

// What the owners' vector properties have in common: the value (the first
// owner's), whether every owner holds exactly that value, the normalise flag
// and the component labels (a label the owners disagree on falls back to
// "X", "Y" or "Z").
template <typename V>
struct CommonVector
{
    V value{};
    bool found = false;  // some owner has the property
    bool common = false; // every owner holds `value` with the same normalise flag
    bool normalise = false;
    CString labels[3] = {"X", "Y", "Z"};
};

// "Vector2" properties: the cell shows "(x, y)"; the dialog is the vector
// editor in two dimensions.
class FLARX_API PropertyVector2Editor : public PropertyButtonEditor
{
public:
    void PropertyValueAsString(CString& text) override;

protected:
    CommonVector<Vector2> GetPropertyValue() const;
    void RunDialog() override;
};

// "Vector3" properties: "(x, y, z)", the vector editor in three dimensions.
class FLARX_API PropertyVector3Editor : public PropertyButtonEditor
{
public:
    void PropertyValueAsString(CString& text) override;

protected:
    CommonVector<Vector3> GetPropertyValue() const;
    void RunDialog() override;
};

// "Quaternion" properties: the cell shows the rotation's angles about X, Y
// and Z in degrees; the dialog is the quaternion editor.
class FLARX_API PropertyQuaternionEditor : public PropertyButtonEditor
{
public:
    void PropertyValueAsString(CString& text) override;

protected:
    // The first owner's quaternion; false when the owners do not all hold
    // it (or there are none).
    bool GetPropertyValue(Quaternion& value, bool& found) const;
    void RunDialog() override;
};
