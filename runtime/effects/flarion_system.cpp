/*
 * Groups effects under one root without owning them. An effect in the system is tied to it four
 * ways: its list entry, its system_ pointer, its property owner parent and its body parent; adding
 * sets them all and removing undoes them. The settings are exposed as properties bound to the
 * fields, and a change of the auto reset property is passed on to the effects.
 */
#include "runtime/effects/flarion_system.h"

#include "foundation/properties/property.h"
#include "foundation/properties/property_bool.h"
#include "foundation/properties/property_float.h"
#include "runtime/effects/flarion_fx.h"

namespace Flarion
{

namespace
{

constexpr float kMoveMinimum = 0.001f;
constexpr float kMoveMaximum = 10000.0f;

PLib::Property* Described(PLib::Property* property, const char* toolTip, const char* description)
{
    property->SetToolTip(toolTip);
    property->SetDescription(description);
    return property;
}

} // namespace

FlarionSystem::FlarionSystem(const CString& name) : PLib::PropertyOwner(name)
{
    AddProperty(Described(new PLib::PropertyBool(AutoResetName, &autoReset_, 0, "true", "false"),
                          "Auto reset.",
                          "Controls whether effects whose life has expired should automatically "
                          "reset."));
    AddProperty(Described(
        new PLib::PropertyFloat(MoveSpeedName, &moveSpeed_, 0, kMoveMinimum, kMoveMaximum),
        "Move speed.",
        "Controls the speed at which effets are moved when movement is enabled. Value is in "
        "metres per second."));
    AddProperty(Described(
        new PLib::PropertyFloat(MoveScaleName, &moveScale_, 0, kMoveMinimum, kMoveMaximum),
        "Move scale.",
        "Controls the size of movement when movement is enabled. Acts as a mulitplier."));
}

// With system_ null, an effect destroyed later does not call back into a system that is gone.
FlarionSystem::~FlarionSystem()
{
    // The owner and body bases let go of the effects as children.
    for (FlarionFx* fx : flarions_)
        fx->system_ = nullptr;
    flarions_.Clear();
}

bool FlarionSystem::AddFlarion(FlarionFx* fx)
{
    // A second entry would be saved twice and deleted twice.
    if (!fx || fx->system_ == this)
        return false;
    // The old system goes first: its removal clears system_ and the parents, and would undo the
    // links made below if it ran after them.
    if (fx->system_)
        fx->system_->RemoveFlarion(fx, false);
    flarions_.PushBack(fx);
    fx->system_ = this;
    PLib::PropertyOwner::AddChild(fx);
    fx->SetParent(this);
    return true;
}

bool FlarionSystem::RemoveFlarion(FlarionFx* fx, bool)
{
    // RemoveValue doubles as the membership test, so an effect of another system is left
    // untouched.
    if (!fx || !flarions_.RemoveValue(fx))
        return false;
    fx->system_ = nullptr;
    PLib::PropertyOwner::RemoveChild(fx);
    // An effect that has since been attached to another body keeps that parent.
    if (fx->Body::GetParent() == this)
        fx->SetParent(nullptr);
    return true;
}

bool FlarionSystem::RemoveFlarion(int index, bool unused)
{
    // With three effects, 0 to 2 pass and 3 is refused before At is dereferenced.
    if (index < 0 || index >= flarions_.GetCount())
        return false;
    return RemoveFlarion(*flarions_.At(index), unused);
}

bool FlarionSystem::RemoveFlarion(const CString& name, bool unused)
{
    // Returning straight after the removal means the loop never steps on through a list that has
    // just changed.
    for (FlarionFx* fx : flarions_)
        if (fx->GetName() == name)
            return RemoveFlarion(fx, unused);
    return false;
}

void FlarionSystem::Reset()
{
    for (FlarionFx* fx : flarions_)
        fx->Reset();
}

void FlarionSystem::SetAutoReset(bool autoReset)
{
    autoReset_ = autoReset;
    for (FlarionFx* fx : flarions_)
        fx->SetAutoReset(autoReset);
}

void FlarionSystem::OnChange(const PLib::Property& property)
{
    // Only this setting is copied into the effects; move speed and scale live in the system alone
    // and need no passing on.
    if (property.GetName() == AutoResetName)
        SetAutoReset(autoReset_);
}

} // namespace Flarion
