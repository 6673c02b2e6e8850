/*
 * Executing a command does its step and hands back the inverse, so ownership of the effect passes
 * between scene and command.
 */
#include "editor/ur_fx_cmds.h"

#include <utility>

UndoRedo::Command* URAddFxCmd::Execute()
{
    return new URRemoveFxCmd(doc_, fx_, doc_->RemoveFx(fx_, false));
}

URRemoveFxCmd::~URRemoveFxCmd()
{
    Cleared();
}

UndoRedo::Command* URRemoveFxCmd::Execute()
{
    // Emptying fx_ first keeps the destructor from deleting an effect the scene owns again.
    Flarion::FlarionFx* fx = std::exchange(fx_, nullptr);
    if (!fx)
        return nullptr;
    doc_->RestoreFx(fx, removal_);
    return new URAddFxCmd(doc_, fx);
}

void URRemoveFxCmd::Cleared()
{
    if (Flarion::FlarionFx* fx = std::exchange(fx_, nullptr))
        doc_->DeleteFx(fx);
}
