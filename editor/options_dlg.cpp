/*
 * Builds a dialog around a property window fed by the dialog's own selection manager, and runs it
 * modally. The constructor wires window, fonts and editor factory; objects must be in the manager
 * before DoModal for it to have one to select. Without a facade only the name and title are set,
 * and propertyWindow_ staying null is what the later methods test.
 */
#include "editor/options_dlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "attrview/property_list_ctrl.h"
#include "attrview/property_window.h"
#include "editor/dialog_units.h"
#include "editor/frame_resources.h"
#include "editors/dialog_support.h"
#include "runtime/facade/flarx.h"

COptionsDlg::COptionsDlg(Flarx* facade, QWidget* parent) : QDialog(parent)
{
    // Known by its class name, as the main window is.
    setObjectName("COptionsDlg");
    setWindowTitle(FrameResources::kOptionsCaption);
    if (!facade)
        return;
    // The group box only marks the place of the property window.
    area_ = new QGroupBox(FrameResources::kOptionsArea, this);
    DialogSupport::NameControl(area_, "group", 1035);
    area_->hide();

    propertyWindow_ = new PLib::PropertyWindow(this);
    propertyWindow_->setWindowTitle(FrameResources::kPropertyWindowName);
    propertyWindow_->SetSelectionManager(&selection_);
    propertyWindow_->SetFonts(&facade->GetFonts());
    propertyWindow_->GetPropertyList()->SetPropertyEditorDB(&facade->GetEditorFactory());

    done_ = DialogSupport::MakeButton(this, 1, FrameResources::kOptionsDone, true);
    connect(done_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // The stretch of 1 gives the property window all spare height; the stretches on both sides of
    // the button keep it centred.
    layout->addWidget(propertyWindow_, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(done_);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(DialogUnitsToPixels(this, 272, 280));
}

COptionsDlg::~COptionsDlg()
{
    // The property window is a child widget, deleted by the base class destructor after the member
    // selection_ is gone. Detaching it here keeps it from using a dead manager.
    if (propertyWindow_)
        propertyWindow_->SetSelectionManager(nullptr);
}

int COptionsDlg::DoModal()
{
    if (!propertyWindow_)
        return -1;
    if (!selection_.GetObjects().IsEmpty())
        selection_.Select(*selection_.GetObjects().begin(), false);
    return exec();
}
