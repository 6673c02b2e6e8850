#include <utility>

#include "editor/flarions_doc.h"
#include "foundation/properties/property.h"
#include "foundation/properties/property_owner.h"
#include "runtime/facade/flarx.h"
#include "selection/ur_property_change_cmd.h"

// The document's undo recording: every change of a property of the scene
// becomes one undo step holding the value it replaced.

void FlarionsDoc::OnBeginChange(PLib::PropertyOwner*, const PLib::Property& property, const void*)
{
    if (flarxAPI)
    {
        KeepPendingChange();
        // The command takes the value before the change.
        pendingChange_ = new URPropertyChangeCmd(const_cast<PLib::Property*>(&property));
    }
    SetModifiedFlag(true);
}

void FlarionsDoc::OnChange(PLib::PropertyOwner*, const PLib::Property& property)
{
    FinishChange(property);
}

void FlarionsDoc::OnNameChange(PLib::PropertyOwner* owner)
{
    if (owner && owner->GetNameProperty())
        FinishChange(*owner->GetNameProperty());
}

void FlarionsDoc::OnCancelChange(PLib::PropertyOwner*, const PLib::Property& property)
{
    if (pendingChange_ && pendingChange_->GetProperty() == &property)
        DropPendingChange();
    else if (pendingChange_)
        KeepPendingChange();
}

void FlarionsDoc::OnChildAdded(PLib::PropertyOwner*, PLib::PropertyOwner* child)
{
    if (child)
        child->AddTreeObserver(this);
}

void FlarionsDoc::OnChildRemoved(PLib::PropertyOwner*, PLib::PropertyOwner* child)
{
    if (child)
        child->RemoveTreeObserver(this);
}

void FlarionsDoc::FinishChange(const PLib::Property& property)
{
    if (!pendingChange_ || pendingChange_->GetProperty() != &property)
        return;
    URPropertyChangeCmd* command = std::exchange(pendingChange_, nullptr);
    // A change that ends where it began (a drag let go where it started)
    // leaves no step and keeps what can be redone.
    const URPropertyChangeCmd now(const_cast<PLib::Property*>(&property));
    if (!command->GetSavedData().empty() && command->GetSavedData() == now.GetSavedData())
    {
        delete command;
        return;
    }
    pendingChange_ = command;
    KeepPendingChange();
}

void FlarionsDoc::KeepPendingChange()
{
    URPropertyChangeCmd* command = std::exchange(pendingChange_, nullptr);
    if (command && flarxAPI)
        flarxAPI->GetUndoRedo().PushUndo(command);
    else
        delete command;
}

void FlarionsDoc::DropPendingChange()
{
    delete pendingChange_;
    pendingChange_ = nullptr;
}
