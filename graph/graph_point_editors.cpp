/*
 * Opens a modal value dialog on the points of one key and writes the accepted values back to them.
 * Each OnEdit follows the same path: look the points up, fill the dialog, run it, look the points
 * up again and store only their y. It answers false when a point is missing at the start or the
 * dialog is not accepted, and the graph is then left unchanged.
 */
#include "graph/graph_point_editors.h"

#include <cmath>

#include "editors/colour4_dlg.h"
#include "editors/float_edit_dlg.h"
#include "editors/quaternion_ed_dlg.h"
#include "editors/uv_edit_dlg.h"
#include "editors/vector_edit_dlg.h"
#include "graph/colour_graph_observer.h"
#include "graph/graph_ctrl.h"
#include "graph/uv2_graph_sync_observer.h"
#include "graph/vector_graph_sync_observer.h"
#include "render/texture_manager.h"

namespace
{

// The point at `index` of each named graph; false when one is missing.
template <size_t N>
bool KeyPoints(GraphCtrl& graph, const CString* const (&names)[N], int index, Vector2* (&points)[N],
               size_t count = N)
{
    // Stops at the first missing point, so after a false answer the array may be only partly
    // filled and must not be used.
    for (size_t i = 0; i < count; ++i)
    {
        points[i] = graph.GetPointByIndex(graph.GetGraphIndex(*names[i]), index);
        if (!points[i])
            return false;
    }
    return true;
}

} // namespace

bool FloatGraphEditor::OnEdit(GraphCtrl& graph, int graphIndex, int pointIndex)
{
    Vector2* point = graph.GetPointByIndex(graphIndex, pointIndex);
    if (!point)
        return false;
    FloatEditDlg dialog(&graph);
    dialog.SetValue(point->y);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    // The point is looked up again because the modal dialog runs its own event loop, in which the
    // graph may be rebuilt and the old pointer left dangling. If the point has gone, the value is
    // dropped but the edit still counts as confirmed.
    if (Vector2* edited = graph.GetPointByIndex(graphIndex, pointIndex))
        edited->y = dialog.GetValue();
    return true;
}

bool ColourGraphEditor::OnEdit(GraphCtrl& graph, int, int pointIndex)
{
    // Alpha stands last, so that a count of 3 leaves it out.
    static const CString* const names[] = {
        &ColourGraphObserver::rGraphName, &ColourGraphObserver::gGraphName,
        &ColourGraphObserver::bGraphName, &ColourGraphObserver::aGraphName};
    Vector2* p[4] = {};
    if (!KeyPoints(graph, names, pointIndex, p, alpha_ ? 4 : 3))
        return false;
    CColour4Dlg dialog(&graph);
    // Without alpha p[3] is still null, so the flag also guards the access; the dialog then gets
    // an opaque colour.
    dialog.SetColour(p[0]->y, p[1]->y, p[2]->y, alpha_ ? p[3]->y : 1.0f);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    if (KeyPoints(graph, names, pointIndex, p, alpha_ ? 4 : 3))
    {
        p[0]->y = dialog.GetRed();
        p[1]->y = dialog.GetGreen();
        p[2]->y = dialog.GetBlue();
        if (alpha_)
            p[3]->y = dialog.GetAlpha();
    }
    return true;
}

void VectorGraphEditor::SetLabels(const CString& x, const CString& y, const CString& z)
{
    labels_[0] = x;
    labels_[1] = y;
    labels_[2] = z;
}

bool VectorGraphEditor::OnEdit(GraphCtrl& graph, int, int pointIndex)
{
    static const CString* const names[] = {
        &VectorGraphSyncObserver::xGraphName, &VectorGraphSyncObserver::yGraphName,
        &VectorGraphSyncObserver::zGraphName, &VectorGraphSyncObserver::wGraphName};
    // Mode 0 uses x and y, mode 1 adds z, and other modes use all four names.
    const size_t count = mode_ == 0 ? 2 : mode_ == 1 ? 3 : 4;
    Vector2* p[4] = {};
    if (!KeyPoints(graph, names, pointIndex, p, count))
        return false;

    if (mode_ == 2)
    {
        QuaternionEdDlg dialog(&graph);
        dialog.SetQuaternion(Quaternion{p[0]->y, p[1]->y, p[2]->y, p[3]->y});
        if (dialog.DoModal() != QDialog::Accepted)
            return false;
        if (KeyPoints(graph, names, pointIndex, p, count))
        {
            const Quaternion& q = dialog.GetQuaternion();
            p[0]->y = q.x;
            p[1]->y = q.y;
            p[2]->y = q.z;
            p[3]->y = q.w;
        }
        return true;
    }

    Vector3 v{p[0]->y, p[1]->y, count > 2 ? p[2]->y : 0.0f};
    if (normalised_)
    {
        const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // A vector (3, 4, 0) has length 5 and opens as (0.6, 0.8, 0). One of length zero has no
        // direction, so the x axis stands in and the division by zero is avoided.
        v = length > 0 ? Vector3{v.x / length, v.y / length, v.z / length} : Vector3{1, 0, 0};
    }
    CVectorEditDlg dialog(&graph);
    dialog.SetVector(v);
    dialog.SetThreeDimensional(mode_ != 0);
    dialog.SetScale(1);
    dialog.SetNormalised(normalised_);
    dialog.SetLabels(labels_[0], labels_[1], labels_[2]);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    if (KeyPoints(graph, names, pointIndex, p, count))
    {
        // The dialog holds a scale apart from the components, so both are multiplied back
        // together: scale 2 with x = 0.5 stores 1.
        p[0]->y = dialog.GetScale() * dialog.GetX();
        p[1]->y = dialog.GetScale() * dialog.GetY();
        if (count > 2)
            p[2]->y = dialog.GetScale() * dialog.GetZ();
    }
    return true;
}

bool UV2GraphEditor::OnEdit(GraphCtrl& graph, int, int pointIndex)
{
    static const CString* const names[] = {
        &UV2GraphSyncObserver::u1GraphName, &UV2GraphSyncObserver::v1GraphName,
        &UV2GraphSyncObserver::u2GraphName, &UV2GraphSyncObserver::v2GraphName};
    Vector2* p[4] = {};
    if (!KeyPoints(graph, names, pointIndex, p))
        return false;
    CUVEditDlg dialog(&graph);
    dialog.SetUV(p[0]->y, p[1]->y, p[2]->y, p[3]->y);
    Colour* pixels = nullptr;
    int width = 0;
    int height = 0;
    // The picture is optional: without a file name, or when loading fails, the dialog opens
    // without a bitmap.
    if (textureFile_ && !textureFile_->IsEmpty() &&
        Flarion::TextureManager::LoadBitmapA(textureFile_->c_str(), pixels, width, height))
        dialog.SetBitmap(pixels, width, height);
    const bool accepted = dialog.DoModal() == QDialog::Accepted;
    // Freed only after the dialog has closed, since it may draw from these pixels while open, and
    // before the early return, so that a cancelled edit frees them too. Deleting null does
    // nothing.
    delete[] pixels;
    if (!accepted)
        return false;
    if (KeyPoints(graph, names, pointIndex, p))
    {
        p[0]->y = dialog.GetU1();
        p[1]->y = dialog.GetV1();
        p[2]->y = dialog.GetU2();
        p[3]->y = dialog.GetV2();
    }
    return true;
}
