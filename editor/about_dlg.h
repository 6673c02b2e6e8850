#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace Flarion
{
class FlarionFactory;
}

// "About Flarions": the program's icon, name, version and build, the
// credits, and "About Plugins", which lists the loaded plug-ins.
class CAboutDlg : public QDialog
{
public:
    // The factory whose plug-ins "About Plugins" lists; not owned, null for
    // none.
    explicit CAboutDlg(const Flarion::FlarionFactory* factory, QWidget* parent = nullptr);

    int DoModal() { return exec(); }
    QLabel* GetVersionLabel() const { return version_; }
    QPushButton* GetPluginsButton() const { return plugins_; }

private:
    const Flarion::FlarionFactory* factory_;
    QLabel* version_;
    QPushButton* plugins_;
};

// "Plugin Info": one row per loaded plug-in with its name, version and
// description, or "No plugins loaded.".
class CAboutPlugins : public QDialog
{
public:
    explicit CAboutPlugins(const Flarion::FlarionFactory* factory, QWidget* parent = nullptr);

    int DoModal() { return exec(); }
    QTreeWidget* GetList() const { return list_; }
    // Shares the list's width out among the columns; done when the dialog
    // opens.
    void FitColumns();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTreeWidget* list_;
};
