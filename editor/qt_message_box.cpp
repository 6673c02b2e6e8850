/*
 * Translates a message style into a QMessageBox and the clicked button back into a Platform
 * answer. The style carries the icon and the button set in separate bits, so IconOf and ButtonsOf
 * each mask out their own part. Show joins both and passes the result of exec() through AnswerOf.
 */
#include "editor/qt_message_box.h"

#include <QMessageBox>

#include "attrview/qt_text.h"

namespace
{

QMessageBox::Icon IconOf(unsigned style)
{
    // Without the mask the button bits would stay in the value and keep the icon cases from
    // matching.
    switch (style & Platform::kMsgIconMask)
    {
    case Platform::MsgIconError:
        return QMessageBox::Critical;
    case Platform::MsgIconQuestion:
        return QMessageBox::Question;
    case Platform::MsgIconWarning:
        return QMessageBox::Warning;
    case Platform::MsgIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonSet
{
    QMessageBox::StandardButtons buttons;
    // Escape and closing the box.
    QMessageBox::StandardButton escape;
};

ButtonSet ButtonsOf(unsigned style)
{
    switch (style & Platform::kMsgButtonsMask)
    {
    case Platform::MsgOkCancel:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
    case Platform::MsgYesNoCancel:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel};
    case Platform::MsgYesNo:
        // There is no Cancel here, so Escape or closing the box answers No.
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    // Any other button style falls back to a lone OK, which also serves as the escape button.
    default:
        return {QMessageBox::Ok, QMessageBox::Ok};
    }
}

int AnswerOf(int button)
{
    switch (button)
    {
    case QMessageBox::Yes:
        return Platform::AnswerYes;
    case QMessageBox::No:
        return Platform::AnswerNo;
    case QMessageBox::Cancel:
        return Platform::AnswerCancel;
    default:
        return Platform::AnswerOk;
    }
}

} // namespace

int QtMessageBox::Show(const CString& text, const CString& caption, unsigned style)
{
    const ButtonSet set = ButtonsOf(style);
    QMessageBox box(IconOf(style), PLib::ToQString(caption), PLib::ToQString(text), set.buttons,
                    parent_);
    // Texts from documents (effect names, file names) are never markup.
    box.setTextFormat(Qt::PlainText);
    // Escape and the close button report this button, so AnswerOf gets one the box really shows.
    box.setEscapeButton(set.escape);
    return AnswerOf(box.exec());
}
