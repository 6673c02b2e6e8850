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

QImage SaveShot(QWidget& widget, const char* name)
{
    QDir().mkpath(SHOT_DIR);
    const QImage image = widget.grab().toImage();
    const QString path = QString(SHOT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
    return image;
}

} // namespace EditorsTest
