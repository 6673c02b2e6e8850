#include "graph/graph_scale_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "attrview/child_controls.h"
#include "platform/message_box.h"

namespace
{

QGroupBox* Group(QWidget* parent, const char* title, QWidget* content)
{
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}

QPushButton* Button(QDialog* dialog, int id, const char* text, bool isDefault)
{
    auto* button = new QPushButton(QString::fromUtf8(text), dialog);
    button->setObjectName(QStringLiteral("button%1").arg(id));
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    return button;
}

} // namespace

CGraphScaleDlg::CGraphScaleDlg(QWidget* parent)
    : QDialog(parent), minimumEdit_(new PLib::FloatEdit(PLib::FloatEdit::Places4, this)),
      maximumEdit_(new PLib::FloatEdit(PLib::FloatEdit::Places4, this)),
      ok_(Button(this, 1, "OK", true)), cancel_(Button(this, 2, "Cancel", false))
{
    setWindowTitle(QStringLiteral("Graph Scale"));
    setModal(true);
    minimumEdit_->setObjectName(QStringLiteral("edit1031"));
    maximumEdit_->setObjectName(QStringLiteral("edit1032"));
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Group(this, "Min", minimumEdit_), 0, 0);
    grid->addWidget(Group(this, "Max", maximumEdit_), 0, 1);
    grid->addWidget(ok_, 1, 0);
    grid->addWidget(cancel_, 1, 1);
    setTabOrder(minimumEdit_, maximumEdit_);
    setTabOrder(maximumEdit_, ok_);
    setTabOrder(ok_, cancel_);
}

void CGraphScaleDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        OnInitDialog();
}

void CGraphScaleDlg::OnInitDialog()
{
    minimumEdit_->SetValue(minimum_);
    maximumEdit_->SetValue(maximum_);
    minimumEdit_->setFocus(Qt::OtherFocusReason);
    minimumEdit_->selectAll();
}

void CGraphScaleDlg::OnOK()
{
    const float minimum = minimumEdit_->GetValue();
    const float maximum = maximumEdit_->GetValue();
    if (!(maximum > minimum))
    {
        Platform::ShowMessage("The minimum value must be less than the maximum.",
                              "Validation Failed", Platform::MsgOk);
        return;
    }
    minimum_ = minimum;
    maximum_ = maximum;
    accept();
}
