// The document's dialogs and message boxes, under the offscreen platform.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "editor/dialog_units.h"
#include "editor/doc_template.h"
#include "editor/new_flarion_dlg.h"
#include "editor/qt_document_prompts.h"
#include "editor/qt_message_box.h"
#include "runtime/effects/flarion_factory.h"
#include "runtime/facade/flarx.h"
#include "tests/support/qt_environment.h"

namespace
{

// Runs `act` on the dialog the next modal loop shows.
void WhenModal(std::function<void(QWidget*)> act)
{
    // The zero timer cannot fire until an event loop runs, so this is called before the blocking
    // call and acts inside that call's modal loop. An ASSERT that fails in here leaves the lambda,
    // not the test.
    QTimer::singleShot(0,
                       [act]
                       {
                           QWidget* modal = QApplication::activeModalWidget();
                           ASSERT_NE(modal, nullptr);
                           act(modal);
                       });
}

// Publishes a facade with the test plug-ins, since the dialog lists what the factory knows. The
// QApplication is not made here but left to the environment registered at the end.
class EditorWidgetsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        facade_ = std::make_unique<Flarx>();
        flarxAPI = facade_.get();
        ASSERT_EQ(facade_->Init(EDITOR_PLUGIN_DIR), 2);
    }
    void TearDown() override { facade_.reset(); }

    Flarion::FlarionFactory& Factory() { return facade_->GetFlarionFactory(); }

    std::unique_ptr<Flarx> facade_;
};

TEST_F(EditorWidgetsTest, NewFlarionDialogListsTheTypesOfTheUsablePlugins)
{
    NewFlarionDlg dialog(&Factory());
    EXPECT_EQ(dialog.windowTitle(), "Add New Flarion");
    QTreeWidget* list = dialog.findChild<QTreeWidget*>("list1021");
    // The lookup by object name and the accessor must lead to the same widget.
    ASSERT_EQ(list, dialog.GetList());
    ASSERT_EQ(list->topLevelItemCount(), 4);
    // Rows follow the order of the plug-ins and, within one, of its types. The next test counts on
    // these positions: row 1 is Lamp, row 3 is Smoke.
    const char* rows[4][2] = {{"Beacon", "Beacon Fixture"},
                              {"Lamp", "Beacon Fixture"},
                              {"Spark", "Full Fixture"},
                              {"Smoke", "Full Fixture"}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(list->topLevelItem(i)->text(0), rows[i][0]);
        EXPECT_EQ(list->topLevelItem(i)->text(1), rows[i][1]);
    }
    EXPECT_EQ(list->headerItem()->text(0), "Name");
    EXPECT_EQ(list->headerItem()->text(1), "Plugin");
    EXPECT_EQ(dialog.findChild<QPushButton*>("button1")->text(), "OK");
    EXPECT_EQ(dialog.findChild<QPushButton*>("button2")->text(), "Cancel");
    EXPECT_TRUE(dialog.GetOkButton()->isDefault());
    // 250 x 175 dialog units of the dialog's own font.
    EXPECT_EQ(dialog.size(), DialogUnitsToPixels(&dialog, 250, 175));

    // OK with no row: nothing chosen. The name column has three quarters.
    WhenModal(
        [&](QWidget*)
        {
            // Measured while the dialog is shown, when the list has its real width. The first
            // column is cut to whole pixels and the second takes the rest: a width of 333 gives
            // 249 and 84.
            const int width = list->viewport()->width();
            EXPECT_EQ(list->header()->sectionSize(0), static_cast<int>(width * 0.75));
            EXPECT_EQ(list->header()->sectionSize(1), width - static_cast<int>(width * 0.75));
            dialog.GetOkButton()->click();
        });
    // OK without a row still closes as accepted, so a caller has to look at the plug-in and type
    // as well as at the result.
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetPlugin(), nullptr);
    EXPECT_EQ(dialog.GetFxType(), "");
}

TEST_F(EditorWidgetsTest, NewFlarionDialogChoosesByOkOrDoubleClick)
{
    Flarion::FlarionFactory::PluginList plugins;
    Factory().ListPlugins(plugins);
    // The last plug-in owns rows 2 and 3, the first one rows 0 and 1; the pointers are compared
    // with those the dialog returns.
    const Flarion::PluginHeader* full = *plugins.Last();

    NewFlarionDlg byOk(&Factory());
    WhenModal(
        [&](QWidget*)
        {
            byOk.GetList()->setCurrentItem(byOk.GetList()->topLevelItem(3));
            byOk.GetOkButton()->click();
        });
    EXPECT_EQ(byOk.DoModal(), QDialog::Accepted);
    EXPECT_EQ(byOk.GetFxType(), "Smoke");
    EXPECT_EQ(byOk.GetPlugin(), full);

    NewFlarionDlg byDoubleClick(&Factory());
    WhenModal(
        [&](QWidget*)
        {
            QTreeWidget* list = byDoubleClick.GetList();
            // The rectangle is in viewport coordinates, which is why the clicks below go to the
            // viewport and not to the list.
            const QRect row = list->visualItemRect(list->topLevelItem(1));
            // The single click makes this the pressed row first; Qt's item views take a double
            // click on any other row as a plain press.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        });
    EXPECT_EQ(byDoubleClick.DoModal(), QDialog::Accepted);
    EXPECT_EQ(byDoubleClick.GetFxType(), "Lamp");
    EXPECT_EQ(byDoubleClick.GetPlugin(), *plugins.Begin());

    // Cancelled: the prompts answer no.
    QtDocumentPrompts prompts;
    // Starts as null so that the check after the cancelled dialog can tell whether it was written.
    const Flarion::PluginHeader* plugin = nullptr;
    CString fxType;
    WhenModal(
        [](QWidget* modal)
        {
            // The prompts make their dialog themselves, so it can be reached only as the active
            // modal widget.
            auto* dialog = dynamic_cast<NewFlarionDlg*>(modal);
            ASSERT_NE(dialog, nullptr);
            // A row is selected before cancelling, so the refusal comes from the button and not
            // from an empty choice.
            dialog->GetList()->setCurrentItem(dialog->GetList()->topLevelItem(0));
            dialog->GetCancelButton()->click();
        });
    EXPECT_FALSE(prompts.ChooseNewFlarion(Factory(), plugin, fxType));
    EXPECT_EQ(plugin, nullptr);
    WhenModal(
        [](QWidget* modal)
        {
            auto* dialog = dynamic_cast<NewFlarionDlg*>(modal);
            dialog->GetList()->setCurrentItem(dialog->GetList()->topLevelItem(0));
            dialog->GetOkButton()->click();
        });
    // The same two variables are passed again, now to be filled from row 0.
    EXPECT_TRUE(prompts.ChooseNewFlarion(Factory(), plugin, fxType));
    EXPECT_EQ(fxType, "Beacon");
    EXPECT_EQ(plugin, *plugins.Begin());
}

TEST(QtDocumentPromptsTest, FileDialogsShowTheFiltersAsTheyAreWritten)
{
    QtDocumentPrompts prompts(nullptr);
    // A filter is a run of "description|pattern|" pairs closed by one more bar. The dialog should
    // list the descriptions alone and unchanged: the second case holds two pairs, so two entries,
    // with "All files(*.*)" keeping its missing space.
    const struct
    {
        const char* filter;
        QStringList shown;
    } cases[] = {
        {DocTemplate::kFileFilter, {"Flarion File (*.flarion)", "All Files (*.*)"}},
        {"Railix Effect (*.rfx)|*.rfx|All files(*.*)|*.*||",
         {"Railix Effect (*.rfx)", "All files(*.*)"}},
    };
    for (const auto& c : cases)
    {
        QStringList shown;
        WhenModal(
            [&shown](QWidget* modal)
            {
                // This is the object name inside Qt's own file dialog; a native dialog would have
                // no such child.
                auto* types = modal->findChild<QComboBox*>("fileTypeCombo");
                ASSERT_NE(types, nullptr);
                for (int i = 0; i < types->count(); ++i)
                    shown.append(types->itemText(i));
                // Rejecting ends the modal loop, and the prompt then has to answer false.
                static_cast<QDialog*>(modal)->reject();
            });
        CString path;
        EXPECT_FALSE(prompts.ChooseFileToSave(c.filter, CString(), CString(), path));
        // Joined into one string each, so that a failure prints both lists in full.
        EXPECT_EQ(shown.join(";;").toStdString(), c.shown.join(";;").toStdString());
    }
}

TEST(QtMessageBoxTest, ShowsPlainTextWithTheAskedButtonsAndAnswers)
{
    QtMessageBox sink;
    // One question: the style asked for, the button to press, the icon that style should show and
    // the answer expected back.
    struct Case
    {
        unsigned style;
        QMessageBox::StandardButton press;
        QMessageBox::Icon icon;
        int answer;
    };
    // Yes/No is asked twice, once for each answer, and without an icon flag, so the box must show
    // none.
    const Case cases[] = {
        {Platform::MsgOk | Platform::MsgIconError, QMessageBox::Ok, QMessageBox::Critical,
         Platform::AnswerOk},
        {Platform::MsgYesNo, QMessageBox::Yes, QMessageBox::NoIcon, Platform::AnswerYes},
        {Platform::MsgYesNo, QMessageBox::No, QMessageBox::NoIcon, Platform::AnswerNo},
        {Platform::MsgYesNoCancel | Platform::MsgIconWarning, QMessageBox::Cancel,
         QMessageBox::Warning, Platform::AnswerCancel},
    };
    for (const Case& c : cases)
    {
        WhenModal(
            [&c](QWidget* modal)
            {
                auto* box = dynamic_cast<QMessageBox*>(modal);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->windowTitle(), "Delete Flarion");
                // The message below carries a <b> tag on purpose: an effect's name must appear
                // letter by letter and never be read as markup.
                EXPECT_EQ(box->textFormat(), Qt::PlainText);
                EXPECT_EQ(box->icon(), c.icon);
                // Checked before the click, as a button missing from the box would be null.
                ASSERT_NE(box->button(c.press), nullptr);
                box->button(c.press)->click();
            });
        // Show blocks until the lambda above has pressed the button, then returns the platform's
        // answer code, not Qt's.
        EXPECT_EQ(sink.Show("Delete flarion '<b>Beacon</b>'?", "Delete Flarion", c.style),
                  c.answer);
    }
    // Escape on a yes/no question answers no.
    WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(sink.Show("Delete?", "Delete Flarion", Platform::MsgYesNo), Platform::AnswerNo);
}

// Initialising this global registers the environment before RUN_ALL_TESTS, which sets it up ahead
// of the first test. googletest takes ownership of the object, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const kQt =
    ::testing::AddGlobalTestEnvironment(new TestSupport::QtEnvironment("editor_widgets_tests"));

} // namespace
