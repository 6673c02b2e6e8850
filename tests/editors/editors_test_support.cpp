/*
 * Brings a widget up on screen, types into its edits, finds its closing buttons by object name,
 * and checks or saves its picture. ShowAndSettle comes first, since focus, typing and grabs depend
 * on a window that is up.
 */
#include "editors_test_support.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace EditorsTest
{

void ShowAndSettle(QWidget& widget)
{
    widget.show();
    QApplication::setActiveWindow(&widget);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QApplication::processEvents();
}

void TypeInto(QLineEdit* edit, const char* text)
{
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    // The Backspace empties the edit even when `text` is "", where keyClicks would send no key and
    // leave the old text selected.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QApplication::processEvents();
}

QPushButton* OkButton(QWidget& dialog)
{
    return dialog.findChild<QPushButton*>("button1");
}

QPushButton* CancelButton(QWidget& dialog)
{
    return dialog.findChild<QPushButton*>("button2");
}

bool InkAlong(const QImage& dial, float dx, float dy, float fraction, QRgb ink)
{
    // Rows count downwards, so dy is subtracted. On a 100 by 100 dial, direction (1, 0) and
    // fraction 0.4 give the point (70, 50).
    const QPoint p(dial.width() / 2 + static_cast<int>(dx * dial.width() * 0.5f * fraction),
                   dial.height() / 2 - static_cast<int>(dy * dial.height() * 0.5f * fraction));
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            if (dial.rect().contains(p + QPoint(x, y)) && dial.pixel(p + QPoint(x, y)) == ink)
                return true;
    return false;
}

QImage SaveShot(QWidget& widget, const char* name)
{
    QDir().mkpath(SHOT_DIR);
    const QImage image = widget.grab().toImage();
    const QString path = QString(SHOT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
    return image;
}

} // namespace EditorsTest
