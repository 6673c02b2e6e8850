/*
 * Checks how messages gathered in code reach the text box of the error list dialog. The first
 * tests drive CErrorListDlg directly: they add messages, show the dialog and read the box back as
 * plain text grouped by severity. The last one goes through ABCLoad and CLoadErrorListView, whose
 * call blocks in a modal dialog, so a timer callback queued beforehand has to inspect and close
 * it. All of them rely on the Qt environment that is registered during static initialisation.
 */
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "persistence/document/abc_load.h"
#include "runtime/effects/error_list_text.h"
#include "runtime/effects/export_errors.h"
#include "runtime/qt/error_list_dlg.h"
#include "runtime/qt/load_error_list_view.h"
#include "tests/support/qt_environment.h"

namespace
{

// GoogleTest takes ownership of the environment and deletes it, so nothing here frees it. The
// pointer exists to make the registration run before main starts the tests.
[[maybe_unused]] ::testing::Environment* const kQt =
    ::testing::AddGlobalTestEnvironment(new TestSupport::QtEnvironment("error_list_dlg"));

TEST(CErrorListDlg, ShowsItsMessagesReadOnlyAndClosesWithOk)
{
    CErrorListDlg dialog;
    dialog.AddWarning("Rate clamped.");
    dialog.AddFatalError("Texture missing.");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_EQ(dialog.windowTitle(), "Error");
    QPlainTextEdit* box = dialog.GetTextBox();
    EXPECT_TRUE(box->isReadOnly());
    // The warning was added first, yet the fatal error leads: groups follow severity, not the
    // order of the calls, and a blank line closes each group.
    EXPECT_EQ(box->toPlainText().toStdString(),
              "Fatal error(s):\nTexture missing.\n\nWarning(s):\nRate clamped.\n\n");
    EXPECT_EQ(dialog.findChildren<QPlainTextEdit*>().size(), 1);

    QPushButton* ok = dialog.GetOkButton();
    EXPECT_EQ(ok->text(), "OK");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(CErrorListDlg, FillsTheBoxAgainEachTimeItOpens)
{
    CErrorListDlg dialog;
    dialog.AddError("First.");
    dialog.show();
    dialog.accept();

    Flarion::ExportErrors errors;
    errors.AddFatalError("Cannot write.");
    errors.AddWarning("Slow.");
    dialog.AddErrors(errors);
    dialog.show();
    // "First." was added before the first showing and is still listed, so closing the dialog does
    // not drop its messages; the new ones merge into their groups.
    const CString expected = "Fatal error(s):\nCannot write.\n\nError(s):\nFirst.\n\n"
                             "Warning(s):\nSlow.\n\n";
    EXPECT_EQ(dialog.GetText(), expected);
    EXPECT_EQ(dialog.GetTextBox()->toPlainText().toStdString(), expected.str());
    dialog.accept();
}

} // namespace

namespace
{

TEST(CLoadErrorListView, ShowsTheMessagesOfALoadByLevelInTheModalDialog)
{
    Flarion::ABCLoad load;
    load.RecordError(Flarion::ABCLoad::Warning, "Unknown property group 'Nope' in 'Flarion'.");
    load.RecordError(Flarion::ABCLoad::FatalError, "Unable to open file: '/a <b>.flarion'.");
    load.RecordError(Flarion::ABCLoad::Error, "Unknown Flarion Fx type: 'T' plugin, 'P'.");

    std::string shown;
    bool modal = false;
    // Has to be queued before ShowLoadMessages, which returns only once the dialog closes. The
    // zero timer fires inside the dialog's own event loop; without the accept() there the test
    // would hang.
    QTimer::singleShot(0,
                       [&]
                       {
                           auto* dialog =
                               dynamic_cast<CErrorListDlg*>(QApplication::activeModalWidget());
                           ASSERT_NE(dialog, nullptr);
                           modal = dialog->isModal();
                           shown = dialog->GetTextBox()->toPlainText().toStdString();
                           dialog->accept();
                       });
    CLoadErrorListView view;
    view.ShowLoadMessages(load.GetMessages());
    EXPECT_TRUE(modal);
    // The path's angle brackets must come back unchanged, which shows the message was not taken
    // for rich text.
    EXPECT_EQ(shown, "Fatal error(s):\nUnable to open file: '/a <b>.flarion'.\n\n"
                     "Error(s):\nUnknown Flarion Fx type: 'T' plugin, 'P'.\n\n"
                     "Warning(s):\nUnknown property group 'Nope' in 'Flarion'.\n\n");
}

} // namespace
