/*
 * Builds the program's about dialog and the plug-in list it opens. The first shows the icon,
 * version and credits beside its buttons; its plug-ins button runs the second as a modal child,
 * handing on the factory pointer. The list fills its rows once, in its constructor, but sets its
 * column widths when shown, as they depend on the width the layout gives it.
 */
#include "editor/about_dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/dialog_units.h"
#include "editor/frame_resources.h"
#include "editor/plugin_info_rows.h"
#include "editors/dialog_support.h"

namespace
{

QLabel* PlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // By default a QLabel guesses the format and would show text that looks like markup as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString Text(const CString& text)
{
    return QString::fromUtf8(text.c_str());
}

} // namespace

CAboutDlg::CAboutDlg(const Flarion::FlarionFactory* factory, QWidget* parent)
    : QDialog(parent), factory_(factory)
{
    setWindowTitle(FrameResources::kAboutCaption);
    auto* icon = new QLabel(this);
    icon->setObjectName("icon128");
    icon->setPixmap(QIcon(FrameResources::kProgramIconPath).pixmap(32, 32));

    version_ = PlainLabel(QString(FrameResources::kAboutVersion) + FrameResources::kAboutBuild, this);
    DialogSupport::NameControl(version_, "static", 1034);

    auto* ok = DialogSupport::MakeButton(this, 1, "OK", true);
    plugins_ = DialogSupport::MakeButton(this, 1031, FrameResources::kAboutPluginsButton, false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The list is made anew for each click, so it shows the factory's plug-ins as they are then.
    // The factory is only pointed to and has to outlive this dialog.
    connect(plugins_, &QPushButton::clicked, this, [this] {
        CAboutPlugins list(factory_, this);
        list.DoModal();
    });

    auto* credits = new QVBoxLayout();
    credits->addWidget(version_);
    for (const FrameResources::CreditSection& section : FrameResources::AboutCredits())
    {
        // Distances are given in dialog units and converted for this dialog; here only the height
        // counts, a gap of 8 units above each section.
        credits->addSpacing(DialogUnitsToPixels(this, 0, 8).height());
        QLabel* heading = PlainLabel(section.heading, this);
        // The label's own font is copied and made bold, so the heading keeps the dialog's family
        // and size.
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        credits->addWidget(heading);
        for (const char* line : section.lines)
        {
            QLabel* label = PlainLabel(QString::fromUtf8(line), this);
            label->setIndent(DialogUnitsToPixels(this, 8, 0).width());
            credits->addWidget(label);
        }
    }
    // The stretch takes up spare height, so the lines stay together at the top.
    credits->addStretch();

    auto* buttons = new QVBoxLayout();
    buttons->addWidget(ok);
    buttons->addWidget(plugins_);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignTop);
    // Stretch 1 gives extra width to the credits; the icon and the buttons keep theirs.
    layout->addLayout(credits, 1);
    layout->addLayout(buttons);
    resize(DialogUnitsToPixels(this, 235, 215));
}

CAboutPlugins::CAboutPlugins(const Flarion::FlarionFactory* factory, QWidget* parent)
    : QDialog(parent)
{
    // Known by its class name, as the main window is.
    setObjectName("CAboutPlugins");
    setWindowTitle(FrameResources::kPluginInfoCaption);
    list_ = new QTreeWidget(this);
    DialogSupport::NameControl(list_, "list", 1033);
    // The rows have no children, so the space for expand marks is left out.
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setAllColumnsShowFocus(true);
    list_->setHeaderLabels({"Name", "Version", "Description"});
    // Otherwise the header would widen the last column itself and override the width FitColumns
    // sets for it.
    list_->header()->setStretchLastSection(false);
    for (int column = 0; column < 3; ++column)
        list_->headerItem()->setTextAlignment(column, Qt::AlignLeft | Qt::AlignVCenter);
    // Passing the list as parent adds the item and makes the list its owner, so nothing is deleted
    // here.
    for (const PluginInfoRows::Row& row : PluginInfoRows::Build(factory))
        new QTreeWidgetItem(list_, {Text(row[0]), Text(row[1]), Text(row[2])});

    auto* close = DialogSupport::MakeButton(this, 1, "Close", true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    resize(DialogUnitsToPixels(this, 325, 119));
}

// Shares out the viewport's width, which leaves out the frame and a visible scroll bar, over the
// three columns.
void CAboutPlugins::FitColumns()
{
    const std::array<int, 3> widths = PluginInfoRows::ColumnWidths(list_->viewport()->width());
    for (int column = 0; column < 3; ++column)
        list_->setColumnWidth(column, widths[static_cast<size_t>(column)]);
}

// In the constructor the viewport does not have its laid-out width yet, so the columns are fitted
// on showing instead.
void CAboutPlugins::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FitColumns();
}
