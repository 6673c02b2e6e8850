#pragma once

#include "platform/cstring.h"
#include "platform/export.h"

class QDialog;
class QGroupBox;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// Pieces every value dialog is made of, so that they look and behave alike:
// controls named after their resource ids ("edit1018", "button1"), the OK
// and Cancel buttons, and the checks an entry goes through when OK is
// pressed. Numbers are read and written in the C locale.
namespace DialogSupport
{

// The caption of a message that has none of its own: the program's name.
inline constexpr const char* kDefaultCaption = "Flarions";

// "<prefix><id>", the object name tests find a control by.
FLARX_API void NameControl(QWidget* control, const char* prefix, int id);

// A push button named "button<id>"; the default button answers Enter.
FLARX_API QPushButton* MakeButton(QDialog* dialog, int id, const char* text, bool isDefault);

// A group box with a title holding one control or a layout.
FLARX_API QGroupBox* MakeGroup(QWidget* parent, const char* title, QWidget* content);
FLARX_API QGroupBox* MakeGroup(QWidget* parent, const char* title, QLayout* content);

// Gives the edit the focus with its whole text selected.
FLARX_API void FocusAndSelect(QLineEdit* edit);

// The edit's text as a finite number (blanks around it allowed). Otherwise
// tells the user "Please enter a number.", focuses the edit and selects its
// text, and returns false.
FLARX_API bool ReadNumberEntry(QLineEdit* edit, float& value);

// The edit's text as an integer in lo … hi, with the same reporting
// ("Please enter an integer." or "Please enter an integer between lo and
// hi.").
FLARX_API bool ReadIntegerEntry(QLineEdit* edit, int lo, int hi, int& value);

// The text of an edit, UTF-8.
FLARX_API CString EditText(const QLineEdit* edit);

} // namespace DialogSupport
