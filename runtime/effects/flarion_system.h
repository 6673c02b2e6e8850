#pragma once

#include "foundation/containers/chunk_list.h"
#include "foundation/properties/property_owner.h"
#include "platform/cstring.h"
#include "runtime/core/body.h"

namespace Flarion
{

class FlarionFx;

// A named collection of effects, the root of a document: every effect is a
// child owner of the system and a child body of it, so moving the system
// moves the effects. The system does not own its effects; the document
// deletes them before the system.
//
// Both bases have parents and children of their own: GetParent and
// GetChildren are named through Body or PLib::PropertyOwner.
class FLARX_API FlarionSystem : public PLib::PropertyOwner, public Body
{
public:
    using FlarionList = ChunkList<FlarionFx*, 10>;

    static constexpr const char* AutoResetName = "Auto reset";
    static constexpr const char* MoveSpeedName = "Move speed";
    static constexpr const char* MoveScaleName = "Move scale";

    explicit FlarionSystem(const CString& name);
    // The effects still in the system stay alive and leave it.
    ~FlarionSystem() override;

    FlarionList& GetFlarions() { return flarions_; }
    const FlarionList& GetFlarions() const { return flarions_; }
    bool GetAutoReset() const { return autoReset_; }
    float GetMoveSpeed() const { return moveSpeed_; }
    float GetMoveScale() const { return moveScale_; }

    // Appends the effect, makes it a child owner and a child body. Null and
    // an effect already in this system are refused (false); one in another
    // system leaves that system first.
    bool AddFlarion(FlarionFx* fx);
    // Takes the effect out (its owner and body parents cleared) without
    // deleting it; false when it is not in the system. The flag has no use.
    bool RemoveFlarion(FlarionFx* fx, bool unused);
    // The effect at that index; false outside 0 to count − 1.
    bool RemoveFlarion(int index, bool unused);
    // The first effect whose owner name matches (case-sensitive).
    bool RemoveFlarion(const CString& name, bool unused);

    // Resets every effect, in order.
    void Reset();
    // Stores the flag and copies it into every effect now in the system.
    void SetAutoReset(bool autoReset);

    void OnChange(const PLib::Property& property) override;

private:
    FlarionList flarions_;
    bool autoReset_ = false;
    float moveSpeed_ = 1.0f;
    float moveScale_ = 1.0f;
};

} // namespace Flarion
