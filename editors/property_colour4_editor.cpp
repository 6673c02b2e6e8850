/*
 * Shows a colour property as a filled cell and edits it through the colour chooser. Each step
 * starts from GetPropertyValue, which settles on one colour for all owners. The chooser works in
 * floating-point components, so RunDialog scales the bytes on the way in and converts them back on
 * the way out.
 */
#include "editors/property_colour4_editor.h"

#include <QPainter>

#include "editors/colour4_dlg.h"
#include "editors/colour_conversion.h"
#include "keyframes/property_colour4.h"

Colour PropertyColour4Editor::GetPropertyValue() const
{
    Colour colour;
    if (!GetCommonValue<PLib::PropertyColour4>(colour, PLib::PropertyTypeIds::Colour4))
        return Colour::White;
    return colour;
}

void PropertyColour4Editor::PropertyValueAsString(CString& text)
{
    const Colour c = GetPropertyValue();
    // Alpha comes first here, whereas the chooser below takes it last.
    text =
        CString::Formatted("(%d, %d, %d, %d)", c.GetAlpha(), c.GetRed(), c.GetGreen(), c.GetBlue());
}

void PropertyColour4Editor::DrawCell(QPainter& dc, const QRect& rect)
{
    const Colour c = GetPropertyValue();
    // Alpha is left out, so a transparent colour fills the cell as solidly as an opaque one.
    dc.fillRect(rect, QColor(c.GetRed(), c.GetGreen(), c.GetBlue()));
}

void PropertyColour4Editor::RunDialog()
{
    using ColourConversion::kByteUnit;
    const Colour start = GetPropertyValue();
    CColour4Dlg dialog;
    dialog.SetColour(start.GetRed() * kByteUnit, start.GetGreen() * kByteUnit,
                     start.GetBlue() * kByteUnit, start.GetAlpha() * kByteUnit);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    using ColourConversion::UnitToByte;
    const Colour chosen(static_cast<std::uint8_t>(UnitToByte(dialog.GetRed())),
                        static_cast<std::uint8_t>(UnitToByte(dialog.GetGreen())),
                        static_cast<std::uint8_t>(UnitToByte(dialog.GetBlue())),
                        static_cast<std::uint8_t>(UnitToByte(dialog.GetAlpha())));
    // The comparison is made on the converted bytes, so an adjustment too small to change a byte
    // does not count as a new colour.
    if (!(chosen == start) || IsModified())
        Commit(PLib::PropertyTypeIds::Colour4, &chosen);
}
