#include "editors/value_dialog.h"

#include <QShowEvent>

ValueDialog::ValueDialog(const char* caption, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(caption));
    setModal(true);
}

void ValueDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Not when the window system shows it again (after a minimise).
    if (!event->spontaneous())
        OnInitDialog();
}
