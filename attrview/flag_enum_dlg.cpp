/*
 * Shows a table of values as rows and turns the selected rows back into one value. SetData must
 * come before the dialog is shown, because showEvent fills the list from the stored table through
 * OnInitDialog. OnOK reads the selection by row index, so the rows must stay in table order. The
 * value changes only on OK; after Cancel it is still the one given to SetData or chosen by an
 * earlier OK.
 */
#include "attrview/flag_enum_dlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "attrview/child_controls.h"
#include "attrview/editor_text.h"

namespace PLib
{

CFlagEnumDlg::CFlagEnumDlg(Mode mode, QWidget* parent)
    : QDialog(parent), mode_(mode), list_(new QTreeWidget(this)),
      ok_(new QPushButton("OK", this)), cancel_(new QPushButton("Cancel", this))
{
    setWindowTitle("Dialog");
    setModal(true);
    list_->setObjectName("list8001");
    ok_->setObjectName("button1");
    cancel_->setObjectName("button2");
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    cancel_->setAutoDefault(false);

    // A report list: one row per entry, no tree decoration.
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true); // full-row selection
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(mode == SingleChoice ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
    list_->setColumnCount(2);
    list_->setHeaderLabels({"Name", "Value"});
    list_->header()->setStretchLastSection(false);
    list_->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnNMDblclkValuelist(); });

    // The stretch factors keep the proportions of a row 183 units wide: 33 + 50 + 19 + 50 + 31.
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(33);
    buttons->addWidget(ok_, 50);
    buttons->addStretch(19);
    buttons->addWidget(cancel_, 50);
    buttons->addStretch(31);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    setTabOrder(list_, ok_);
    setTabOrder(ok_, cancel_);
    // 183 x 190 dialog units.
    resize(275, 310);
}

void CFlagEnumDlg::SetData(int count, const uint32_t* values, uint32_t current,
                           const char* const* names)
{
    // A null value table or a negative count becomes an empty list, so the loops over count_ need
    // no check of values_.
    count_ = values && count > 0 ? count : 0;
    values_ = values;
    value_ = current;
    names_ = names;
}

void CFlagEnumDlg::GetValueString(CString& text, uint32_t v) const
{
    text = FlagEnumValueText(mode_ == SingleChoice, v);
}

void CFlagEnumDlg::OnInitDialog()
{
    // This runs each time the dialog is shown, so the rows of an earlier showing have to go first.
    list_->clear();
    const int half = std::max(1, list_->viewport()->width() / 2);
    list_->setColumnWidth(0, half);
    list_->setColumnWidth(1, half);
    for (int i = 0; i < count_; ++i)
    {
        auto* row = new QTreeWidgetItem(list_);
        // The name goes through "%s" so that a percent sign in it is not read as a format.
        const CString name = names_ && names_[i] ? CString::Formatted("%s", names_[i])
                                                 : CString::Formatted("%d", i);
        CString value;
        GetValueString(value, values_[i]);
        row->setText(0, ToQString(name));
        row->setText(1, ToQString(value));
        // In flags mode one shared bit is enough: a current value of 6 selects the entries 2 and 4
        // but not 1. An entry of value 0 shares no bit and starts unselected.
        const bool selected = mode_ == SingleChoice ? values_[i] == value_
                                                    : (values_[i] & value_) != 0;
        row->setSelected(selected);
        // NoUpdate moves the current row without touching the selection just made.
        if (selected && mode_ == SingleChoice)
            list_->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    }
    list_->setFocus(Qt::OtherFocusReason);
}

void CFlagEnumDlg::OnOK()
{
    uint32_t value = 0;
    // Bounded by the row count too, as the list is empty until the dialog has been shown.
    for (int i = 0; i < count_ && i < list_->topLevelItemCount(); ++i)
    {
        if (!list_->topLevelItem(i)->isSelected())
            continue;
        if (mode_ == SingleChoice)
        {
            value = values_[i];
            break;
        }
        value |= values_[i];
    }
    value_ = value;
    accept();
}

void CFlagEnumDlg::OnNMDblclkValuelist()
{
    OnOK();
}

void CFlagEnumDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    OnInitDialog();
}

} // namespace PLib
