#pragma once

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>

class QLineEdit;
class QPushButton;
class QWidget;

// Shared pieces of the value editor tests (the Qt application comes from
// the property display's test support).
namespace EditorsTest
{

// Shows a dialog (or any widget) as a window of its own and lets it settle.
void ShowAndSettle(QWidget& widget);

// Replaces the text of an edit as a user would: select all, type.
void TypeInto(QLineEdit* edit, const char* text);

// A dialog's OK ("button1") and Cancel ("button2") buttons.
QPushButton* OkButton(QWidget& dialog);
QPushButton* CancelButton(QWidget& dialog);

// Whether a dial control's picture has `ink` within a pixel of the point
// `fraction` of the way from its centre to its rim in direction (dx, dy)
// (+y up): where its pointer runs.
bool InkAlong(const QImage& dial, float dx, float dy, float fraction, QRgb ink);

// Grabs the widget into SHOT_DIR/<name>.png and returns the picture.
QImage SaveShot(QWidget& widget, const char* name);

// Runs `open`, which runs a modal dialog, and `act` on that dialog once it
// is up; a dialog `act` leaves open is cancelled. False when no dialog of
// type D came up.
template <typename D>
bool DriveModal(const std::function<void()>& open, const std::function<void(D&)>& act)
{
    bool seen = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout,
                     [&]
                     {
                         auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget());
                         if (!dialog)
                             return;
                         timer.stop();
                         seen = true;
                         QTest::qWait(1);
                         act(*dialog);
                         if (dialog->isVisible())
                             dialog->reject();
                     });
    timer.start();
    open();
    timer.stop();
    return seen;
}

} // namespace EditorsTest
