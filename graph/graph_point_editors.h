#pragma once

#include "graph/graph_ctrl_observer.h"
#include "platform/cstring.h"

// The numeric editors of the key-frame graphs: a double click (or "Edit
// Point") opens the value dialog of the track's type on the point's key.
// They change only the values (y) of the key's points and answer whether
// the user confirmed the dialog.

// One value ("Float Edit").
class FLARX_API FloatGraphEditor : public GraphCtrlPointEditor
{
public:
    bool OnEdit(GraphCtrl& graph, int graphIndex, int pointIndex) override;
};

// The colour of the key's "r", "g", "b" (and, with alpha, "a") points in the
// colour chooser.
class FLARX_API ColourGraphEditor : public GraphCtrlPointEditor
{
public:
    explicit ColourGraphEditor(bool alpha) : alpha_(alpha) {}
    bool OnEdit(GraphCtrl& graph, int graphIndex, int pointIndex) override;

    bool HasAlpha() const { return alpha_; }
    void SetAlpha(bool alpha) { alpha_ = alpha; }

private:
    bool alpha_;
};

// The vector of the key's "x", "y" (and "z") points in the vector editor, or
// with mode 2 the quaternion of its "x", "y", "z", "w" points in the
// quaternion editor. The modes are the vector observer's.
class FLARX_API VectorGraphEditor : public GraphCtrlPointEditor
{
public:
    VectorGraphEditor(int mode, bool normalised) : mode_(mode), normalised_(normalised) {}
    bool OnEdit(GraphCtrl& graph, int graphIndex, int pointIndex) override;

    int GetMode() const { return mode_; }
    void SetMode(int mode) { mode_ = mode; }
    bool IsNormalised() const { return normalised_; }
    void SetNormalised(bool normalised) { normalised_ = normalised; }
    // The titles of the dialog's component groups.
    void SetLabels(const CString& x, const CString& y, const CString& z);
    const CString& GetLabel(int axis) const { return labels_[axis]; }

private:
    int mode_;
    bool normalised_;
    CString labels_[3];
};

// The key's "u1", "v1", "u2", "v2" points in the UV editor, over the
// texture they refer to when there is one.
class FLARX_API UV2GraphEditor : public GraphCtrlPointEditor
{
public:
    bool OnEdit(GraphCtrl& graph, int graphIndex, int pointIndex) override;

    // Not owned; null or empty: no picture.
    void SetTextureFile(const CString* file) { textureFile_ = file; }
    const CString* GetTextureFile() const { return textureFile_; }

private:
    const CString* textureFile_ = nullptr;
};
