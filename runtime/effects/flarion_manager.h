#pragma once

#include "foundation/containers/chunk_list.h"
#include "platform/export.h"
#include "runtime/core/list_walk.h"
#include "runtime/core/task_manager.h"

namespace Flarion
{

class Camera;
class FlarionFx;
class Render3D;
class View;

// The task that advances every live effect once per frame, and draws them
// when the view asks. Effects are not owned; they enter when the document
// adds them to its system and leave before they are deleted.
class FLARX_API FlarionManager : public TaskManager::Task
{
public:
    using FlarionList = ChunkList<FlarionFx*, 10>;

    FlarionManager() = default;
    // The effects still held are let go of, not deleted.
    ~FlarionManager() override;
    FlarionManager(const FlarionManager&) = delete;
    FlarionManager& operator=(const FlarionManager&) = delete;

    // Appends the effect and registers it with the facade's 3D selection
    // manager, when there is a facade. Null and an effect already held are
    // refused (false); one held by another manager leaves that one first.
    // The two integers have no use.
    bool AddFlarion(FlarionFx* fx, int unused1 = 0, int unused2 = 0);
    // Takes the effect out, without deleting it, and out of the facade's 3D
    // selection manager; false when it is not held.
    bool RemoveFlarion(FlarionFx* fx);
    bool HasFlarion(const FlarionFx* fx) const;
    const FlarionList& GetFlarions() const { return flarions_; }

    // The effects' time runs this many times as fast as the loop's: the
    // preview speed. 1 unless a preview control says otherwise; at 1 the
    // effects get the loop's time step exactly.
    void SetTimeScale(float scale) { timeScale_ = scale; }
    float GetTimeScale() const { return timeScale_; }

    // Updates every effect in order, with dt times the time scale. An effect may add effects or take them
    // out (itself included) while it runs: those taken out before their turn
    // are skipped, those added run in the same frame.
    TaskManager::UpdateResult Update(float dt) override;
    // Draws every effect in order; culling is the renderer's business.
    void Render(Render3D* render, Camera& camera, View& view);

private:
    FlarionList flarions_;
    ListWalk<FlarionList> walk_;
    float timeScale_ = 1.0f;
};

} // namespace Flarion
