/*
 * Builds the named buttons and group boxes of the value dialogs and turns the text of an entry
 * into a checked number. Both readers follow one path: parse the front of the text, require that
 * only blanks follow, check the range, and write the result last. A failed check goes through
 * Refuse and leaves the caller's variable as it was.
 */
#include "editors/dialog_support.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cfloat>
#include <cmath>

#include "attrview/qt_text.h"
#include "platform/message_box.h"
#include "platform/numbers.h"

namespace DialogSupport
{

namespace
{

bool OnlyBlanks(std::string_view rest)
{
    for (char c : rest)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v')
            return false;
    return true;
}

// Returns false in every case, so that a reader can report the problem and fail in a single return
// statement.
bool Refuse(QLineEdit* edit, const CString& message)
{
    Platform::ShowMessage(message, kDefaultCaption, Platform::MsgOk | Platform::MsgIconWarning);
    FocusAndSelect(edit);
    return false;
}

} // namespace

void NameControl(QWidget* control, const char* prefix, int id)
{
    control->setObjectName(QString::fromLatin1(prefix) + QString::number(id));
}

QPushButton* MakeButton(QDialog* dialog, int id, const char* text, bool isDefault)
{
    auto* button = new QPushButton(QString::fromUtf8(text), dialog);
    NameControl(button, "button", id);
    // Buttons in a QDialog are auto-default from the start and would take over Enter when focused;
    // switching that off keeps Enter with the default button.
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    return button;
}

QGroupBox* MakeGroup(QWidget* parent, const char* title, QWidget* content)
{
    auto* layout = new QVBoxLayout();
    layout->addWidget(content);
    return MakeGroup(parent, title, layout);
}

// Setting the layout makes the group the parent of the widgets in it, even if they were created
// with the dialog as parent.
QGroupBox* MakeGroup(QWidget* parent, const char* title, QLayout* content)
{
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    group->setLayout(content);
    return group;
}

void FocusAndSelect(QLineEdit* edit)
{
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

CString EditText(const QLineEdit* edit)
{
    return PLib::FromQString(edit->text());
}

bool ReadNumberEntry(QLineEdit* edit, float& value)
{
    const CString text = EditText(edit);
    double number = 0;
    size_t used = 0;
    // The order matters: `used` counts only after a successful parse. The float limit is tested
    // before narrowing, so "1e39", finite as a double, is refused rather than converted out of
    // range.
    if (!Platform::TryParseDouble(text.view(), number, &used) ||
        !OnlyBlanks(text.view().substr(used)) || !std::isfinite(number) ||
        std::fabs(number) > static_cast<double>(FLT_MAX))
        return Refuse(edit, "Please enter a number.");
    value = static_cast<float>(number);
    return true;
}

bool ReadIntegerEntry(QLineEdit* edit, int lo, int hi, int& value)
{
    const CString text = EditText(edit);
    int number = 0;
    size_t used = 0;
    if (!Platform::TryParseInt(text.view(), number, &used) || !OnlyBlanks(text.view().substr(used)))
        return Refuse(edit, "Please enter an integer.");
    // Both limits are allowed values: with 1 and 10, an entry of 10 passes and 11 is refused.
    if (number < lo || number > hi)
        return Refuse(edit,
                      CString::Formatted("Please enter an integer between %d and %d.", lo, hi));
    value = number;
    return true;
}

} // namespace DialogSupport
