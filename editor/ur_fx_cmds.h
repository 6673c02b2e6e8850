#pragma once

#include "editor/flarions_doc.h"
#include "selection/undo_redo.h"

namespace Flarion
{
class FlarionFx;
}

// The document's undo steps for effects entering and leaving the scene. An
// effect in the scene belongs to the scene; one out of it belongs to the
// URRemoveFxCmd that holds it, on the undo or the redo stack. Neither
// command owns the document.

// An effect was added: executing takes it out again.
class URAddFxCmd : public UndoRedo::Command
{
public:
    URAddFxCmd(FlarionsDoc* doc, Flarion::FlarionFx* fx) : doc_(doc), fx_(fx) {}

    // The effect leaves the scene; the inverse, which owns it, puts it back.
    Command* Execute() override;

    Flarion::FlarionFx* GetFx() const { return fx_; }

private:
    FlarionsDoc* doc_;
    Flarion::FlarionFx* fx_;
};

// An effect was taken out of the scene, and this command holds it: executing
// puts it back; discarding the command deletes it.
class URRemoveFxCmd : public UndoRedo::Command
{
public:
    // `removal` tells where the effect goes back to.
    URRemoveFxCmd(FlarionsDoc* doc, Flarion::FlarionFx* fx, FlarionsDoc::Removal removal)
        : doc_(doc), fx_(fx), removal_(std::move(removal))
    {
    }
    // An effect never put back nor discarded (a command dropped without
    // Cleared) is deleted too: the command was its last holder.
    ~URRemoveFxCmd() override;
    URRemoveFxCmd(const URRemoveFxCmd&) = delete;
    URRemoveFxCmd& operator=(const URRemoveFxCmd&) = delete;

    // The effect returns to the scene, which owns it again; the inverse
    // takes it out.
    Command* Execute() override;
    // The effect goes with the command.
    void Cleared() override;

    Flarion::FlarionFx* GetFx() const { return fx_; }

private:
    FlarionsDoc* doc_;
    // Null once the effect went back or was deleted.
    Flarion::FlarionFx* fx_;
    FlarionsDoc::Removal removal_;
};
