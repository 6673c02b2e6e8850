/*
 * Edits two- and three-component vectors and quaternions that several owners may share.
 * FindCommonVector reduces the owners to one CommonVector, which supplies both the cell text and
 * the start of the dialog. The template methods are written once and reach the parts that depend
 * on the dimension through overloads: LabelOf, Finite, Moved, SetUpDialog, Chosen and Text. The
 * quaternion editor follows the same path with its own dialog and an exact comparison instead of a
 * threshold.
 */
#include "editors/property_vector_editors.h"

#include <cmath>

#include "editors/quaternion_ed_dlg.h"
#include "editors/vector_edit_dlg.h"
#include "editors/vector_edit_math.h"
#include "foundation/math/rotation.h"
#include "keyframes/property_quaternion.h"
#include "keyframes/property_vector2.h"
#include "keyframes/property_vector3.h"

namespace
{

// Smallest change of a single component that counts as an edit: from 1.0, a result of 1.00005 is
// ignored and 1.0002 is committed.
constexpr float kCommitThreshold = 0.0001f;

// Labels of the two vector property types, by component.
CString LabelOf(const PLib::PropertyVector2& p, int i)
{
    // A two-component property has no third label; the constant keeps the label loops in
    // FindCommonVector the same for both types.
    return i == 0 ? p.GetXLabel() : i == 1 ? p.GetYLabel() : CString("Z");
}
CString LabelOf(const PLib::PropertyVector3& p, int i)
{
    return i == 0 ? p.GetXLabel() : i == 1 ? p.GetYLabel() : p.GetZLabel();
}

// Takes value, flag and labels from the first owner that has the property, then compares the
// others with it. A null or empty owner list gives the defaults, with found and common both false.
template <typename P, typename V>
CommonVector<V> FindCommonVector(const PLib::PropertyEditor& editor, PLib::PropertyTypeId typeId)
{
    static const char* const fallback[3] = {"X", "Y", "Z"};
    CommonVector<V> result;
    const PLib::PropertyOwnerList* owners = editor.GetOwners();
    if (!owners)
        return result;
    bool same = true;
    for (PLib::PropertyOwner* owner : *owners)
    {
        const auto* property = dynamic_cast<const P*>(editor.FindOwnerProperty(owner, typeId));
        if (!property || !property->GetValuePtr())
        {
            // An owner without a usable property rules out a common value but does not end the
            // search: a later owner can still supply the value the dialog starts from.
            same = false;
            continue;
        }
        if (!result.found)
        {
            result.found = true;
            result.value = property->GetValue();
            result.normalise = property->GetNormalise();
            for (int i = 0; i < 3; ++i)
                result.labels[i] = LabelOf(*property, i);
            continue;
        }
        // A different normalise flag counts as a difference even when the vectors are equal.
        // Labels are handled apart below and do not affect `common`.
        if (!(property->GetValue() == result.value) || property->GetNormalise() != result.normalise)
            same = false;
        // Each label falls back on its own: owners labelled ("U", "V") and ("U", "W") give "U" and
        // "Y". A label that has fallen back stays so, because a later owner either matches the
        // fallback or triggers it again.
        for (int i = 0; i < 3; ++i)
            if (LabelOf(*property, i) != result.labels[i])
                result.labels[i] = fallback[i];
    }
    // `same` starts out true, so without the test of `found` an empty owner list would pass for
    // agreement.
    result.common = result.found && same;
    return result;
}

bool Finite(const Vector2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool Finite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Each component is tested by itself, not the distance between the vectors. A NaN difference
// compares false and would look like no movement; RunDialog checks Finite first.
bool Moved(const Vector2& a, const Vector2& b)
{
    return std::fabs(a.x - b.x) >= kCommitThreshold || std::fabs(a.y - b.y) >= kCommitThreshold;
}
bool Moved(const Vector3& a, const Vector3& b)
{
    return Moved(Vector2{a.x, a.y}, Vector2{b.x, b.y}) || std::fabs(a.z - b.z) >= kCommitThreshold;
}

// One dialog, in two or three dimensions.
void SetUpDialog(CVectorEditDlg& dialog, const CommonVector<Vector2>& common)
{
    dialog.SetLabels(common.labels[0], common.labels[1], "Z");
}
void SetUpDialog(CVectorEditDlg& dialog, const CommonVector<Vector3>& common)
{
    dialog.SetLabels(common.labels[0], common.labels[1], common.labels[2]);
}

// The dialog holds scale and components separately, and the property gets their product: scale 2
// with (0.6, 0.8) becomes (1.2, 1.6).
void Chosen(const CVectorEditDlg& dialog, Vector2& v)
{
    v = {dialog.GetScale() * dialog.GetX(), dialog.GetScale() * dialog.GetY()};
}
void Chosen(const CVectorEditDlg& dialog, Vector3& v)
{
    v = {dialog.GetScale() * dialog.GetX(), dialog.GetScale() * dialog.GetY(),
         dialog.GetScale() * dialog.GetZ()};
}

CString Text(const Vector2& v)
{
    return CString::Formatted("(%.3f, %.3f)", static_cast<double>(v.x), static_cast<double>(v.y));
}
CString Text(const Vector3& v)
{
    return CString::Formatted("(%.3f, %.3f, %.3f)", static_cast<double>(v.x),
                              static_cast<double>(v.y), static_cast<double>(v.z));
}

} // namespace

template <typename P, typename V, PLib::PropertyTypeId ValueTypeId>
CommonVector<V> PropertyVectorEditorT<P, V, ValueTypeId>::GetPropertyValue() const
{
    return FindCommonVector<P, V>(*this, ValueTypeId);
}

template <typename P, typename V, PLib::PropertyTypeId ValueTypeId>
void PropertyVectorEditorT<P, V, ValueTypeId>::PropertyValueAsString(CString& text)
{
    const CommonVector<V> common = GetPropertyValue();
    if (common.common)
        text = Text(common.value);
    else
        text.Empty();
}

template <typename P, typename V, PLib::PropertyTypeId ValueTypeId>
void PropertyVectorEditorT<P, V, ValueTypeId>::RunDialog()
{
    const CommonVector<V> common = GetPropertyValue();
    if (!common.found)
        return;
    // A normalised property starts the dialog at unit length, but the test after the dialog
    // compares with the stored vector. A stored (3, 4) starts as (0.6, 0.8), which already counts
    // as moved when confirmed unchanged.
    const V start = common.normalise ? VectorEditMath::SafeNormalise(common.value) : common.value;
    CVectorEditDlg dialog(start, 1.0f, common.normalise);
    SetUpDialog(dialog, common);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    V chosen;
    // The product of two finite numbers can still overflow to infinity, so it is the result that
    // gets checked; a result that is not finite is dropped without a message.
    Chosen(dialog, chosen);
    // Owners that differ all take whatever was confirmed.
    if (Finite(chosen) && (!common.common || Moved(chosen, common.value) || IsModified()))
        Commit(ValueTypeId, &chosen);
}

// The template bodies are in this source file only, so other files link against these two
// instantiations. A further vector type needs its own line here and its own set of the overloads
// above.
template class PropertyVectorEditorT<PLib::PropertyVector2, Vector2,
                                     PLib::PropertyTypeIds::Vector2>;
template class PropertyVectorEditorT<PLib::PropertyVector3, Vector3,
                                     PLib::PropertyTypeIds::Vector3>;

// PropertyQuaternionEditor

PropertyQuaternionEditor::CommonValue<Quaternion> PropertyQuaternionEditor::GetPropertyValue() const
{
    return FindCommonValue<PLib::PropertyQuaternion, Quaternion>(PLib::PropertyTypeIds::Quaternion);
}

void PropertyQuaternionEditor::PropertyValueAsString(CString& text)
{
    const CommonValue<Quaternion> q = GetPropertyValue();
    if (!q.common)
    {
        text.Empty();
        return;
    }
    // The angles come in radians: 1.5707964 about X prints as 90.00.
    const Vector3 e = QuaternionToEuler(q.value);
    auto degrees = [](float radians)
    {
        const double d = static_cast<double>(radians * (1.0f / 3.1415927f) * 180.0f);
        // No "-0.00" for a turn that rounds to nothing.
        return d > -0.005 && d < 0.005 ? 0.0 : d;
    };
    text = CString::Formatted("(%.2f, %.2f, %.2f)", degrees(e.x), degrees(e.y), degrees(e.z));
}

void PropertyQuaternionEditor::RunDialog()
{
    const CommonValue<Quaternion> start = GetPropertyValue();
    if (!start.found)
        return;
    QuaternionEdDlg dialog;
    dialog.SetQuaternion(start.value);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    const Quaternion chosen = dialog.GetQuaternion();
    // No threshold is needed: the dialog returns the very quaternion it was given when no angle
    // changed, so an exact comparison detects an edit.
    if (!start.common || !(chosen == start.value) || IsModified())
        Commit(PLib::PropertyTypeIds::Quaternion, &chosen);
}
