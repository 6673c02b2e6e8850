/*
 * Fills a modal list with one row per effect type the factory's plug-ins offer and hands the
 * picked one back to the caller. The constructor stores each plug-in's address in its row, and
 * OnOk copies the selected row's type name and address into the members that the getters read
 * after the dialog closes.
 */
#include "editor/new_flarion_dlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "attrview/qt_text.h"
#include "editor/dialog_units.h"
#include "editor/new_flarion_rows.h"

namespace
{

// Where a row keeps its plug-in record.
constexpr int kPluginRole = Qt::UserRole;

} // namespace

NewFlarionDlg::NewFlarionDlg(Flarion::FlarionFactory* factory, QWidget* parent)
    : QDialog(parent),
      list_(new QTreeWidget(this)),
      okButton_(new QPushButton("OK", this)),
      cancelButton_(new QPushButton("Cancel", this))
{
    setWindowTitle("Add New Flarion");
    setModal(true);
    list_->setObjectName("list1021");
    okButton_->setObjectName("button1");
    cancelButton_->setObjectName("button2");

    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setAllColumnsShowFocus(true);
    list_->setHeaderLabels({"Name", "Plugin"});
    list_->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A stretched last section would override the width FitColumns gives the second column.
    list_->header()->setStretchLastSection(false);
    if (factory)
    {
        for (const NewFlarionRow& row : ListNewFlarionRows(*factory))
        {
            auto* item = new QTreeWidgetItem(
                list_, QStringList{PLib::ToQString(row.fxType), PLib::ToQString(row.pluginName)});
            // Only the address is kept, as an integer, so the record must outlive any use of
            // GetPlugin.
            item->setData(0, kPluginRole,
                          QVariant::fromValue(reinterpret_cast<quintptr>(row.plugin)));
        }
    }

    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnOk(); });

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    resize(DialogUnitsToPixels(this, 250, 175));
}

void NewFlarionDlg::OnOk()
{
    QTreeWidgetItem* item = list_->currentItem();
    // A row can be current without being selected, for instance after Ctrl+click clears it; the
    // dialog then still accepts, with the members untouched.
    if (item && item->isSelected())
    {
        fxType_ = PLib::FromQString(item->text(0));
        plugin_ = reinterpret_cast<const Flarion::PluginHeader*>(
            item->data(0, kPluginRole).value<quintptr>());
    }
    accept();
}

void NewFlarionDlg::FitColumns()
{
    const int width = list_->viewport()->width();
    const int name = static_cast<int>(width * 0.75);
    list_->header()->resizeSection(0, name);
    // Taking the remainder keeps the sum exact despite truncation: a width of 333 gives 249 and
    // 84.
    list_->header()->resizeSection(1, width - name);
}

void NewFlarionDlg::showEvent(QShowEvent* event)
{
    // Columns are fitted here because the layout has not yet sized the list during construction.
    QDialog::showEvent(event);
    FitColumns();
}
