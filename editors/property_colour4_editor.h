#pragma once

#include "editors/property_button_editor.h"
#include "foundation/math/colour.h"

// "Colour4" properties: the cell is filled with the colour; the dialog is
// the colour chooser. Owners with different colours show, and start the
// chooser at, opaque white.
class FLARX_API PropertyColour4Editor : public PropertyButtonEditor
{
public:
    // "(alpha, red, green, blue)".
    void PropertyValueAsString(CString& text) override;

protected:
    // The owners' colour when they all hold the same, else opaque white.
    Colour GetPropertyValue() const;
    void DrawCell(QPainter& dc, const QRect& rect) override;
    void RunDialog() override;
};
