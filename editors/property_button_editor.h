#pragma once

#include "attrview/dialog_button_editor.h"
#include "platform/export.h"

// The editors whose values are too big for the cell: the cell shows the
// value, and while the row is in edit mode a "..." button at its right end
// opens a dialog. The value chosen there is committed to every owner when
// the dialog closes; nothing is committed when edit mode ends.
class FLARX_API PropertyButtonEditor : public PLib::DialogButtonEditor
{
public:
    ~PropertyButtonEditor() override;

    // Nothing: the dialog commits.
    void UpdateValue() override;
    // Places the button over the cell's last 20 pixels while editing, then
    // draws the value (DrawCell) in the rest.
    void DrawValue(QPainter* dc, QRect& rect) override;

    // A click while the row is not in edit mode only opens edit mode;
    // otherwise runs the dialog and reopens the row with what it committed.
    void OnClick(PLib::PButton* button) override;

protected:
    PropertyButtonEditor();

    // Draws the value into what the button leaves of the cell: the value
    // text by default.
    virtual void DrawCell(QPainter& dc, const QRect& rect);
    // Runs the editor's dialog and commits what it chose.
    virtual void RunDialog() = 0;
    // Sets the value on every owner's property (refusals are not
    // reported), then clears modified.
    void Commit(PLib::PropertyTypeId typeId, const void* value);
};
