#pragma once

#include "platform/message_box.h"

class QWidget;

// Shows the program's messages (Platform::ShowMessage) as message boxes,
// always as plain text, with the buttons and icon the style asks for.
class QtMessageBox : public Platform::MessageSink
{
public:
    // The boxes' parent (the main window); not owned, may be null.
    explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}

    void SetParent(QWidget* parent) { parent_ = parent; }

    int Show(const CString& text, const CString& caption, unsigned style) override;

private:
    QWidget* parent_;
};
