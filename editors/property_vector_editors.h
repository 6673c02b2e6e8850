#pragma once

#include "editors/property_button_editor.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "foundation/properties/property_type_id.h"
#include "platform/cstring.h"

namespace PLib
{
class PropertyVector2;
class PropertyVector3;
} // namespace PLib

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

// The vector editors: the cell shows the components, the dialog is the
// vector editor in as many dimensions. The dialog starts from the first
// owner's vector (at unit length when normalised); what it returns is
// committed when a component moved by 0.0001 or more, or when the owners
// held different vectors.
template <typename P, typename V, PLib::PropertyTypeId ValueTypeId>
class FLARX_API PropertyVectorEditorT : public PropertyButtonEditor
{
public:
    void PropertyValueAsString(CString& text) override;

protected:
    CommonVector<V> GetPropertyValue() const;
    void RunDialog() override;
};

// "Vector2" properties: "(x, y)".
class FLARX_API PropertyVector2Editor
    : public PropertyVectorEditorT<PLib::PropertyVector2, Vector2, PLib::PropertyTypeIds::Vector2>
{
};

// "Vector3" properties: "(x, y, z)".
class FLARX_API PropertyVector3Editor
    : public PropertyVectorEditorT<PLib::PropertyVector3, Vector3, PLib::PropertyTypeIds::Vector3>
{
};

// "Quaternion" properties: the cell shows the rotation's angles about X, Y
// and Z in degrees; the dialog is the quaternion editor.
class FLARX_API PropertyQuaternionEditor : public PropertyButtonEditor
{
public:
    void PropertyValueAsString(CString& text) override;

protected:
    // The first owner's quaternion, and whether the owners all hold it.
    CommonValue<Quaternion> GetPropertyValue() const;
    void RunDialog() override;
};
