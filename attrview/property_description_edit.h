#pragma once

#include <QPlainTextEdit>

#include "platform/cstring.h"
#include "platform/export.h"

namespace PLib
{

class PropertyWindowFonts;

// The read-only pane under the property list that shows the description of
// the property last clicked, as plain text in the normal font.
class ATTRVIEW_API PropertyDescriptionEdit : public QPlainTextEdit
{
public:
    explicit PropertyDescriptionEdit(QWidget* parent = nullptr);

    void SetFonts(PropertyWindowFonts* fonts);
    PropertyWindowFonts* GetFonts() const { return fonts_; }
    // Shows the text, in the normal font.
    void SetText(const CString& text);
    CString GetText() const;

private:
    void ApplyFont();

    PropertyWindowFonts* fonts_ = nullptr;
};

} // namespace PLib
