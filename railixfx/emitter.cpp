/*
 * Sets up an emitter with its default tracks, drag handle and material, and keeps derived values
 * in step with its settings. A property change arrives in OnChange, which finds the field
 * concerned and recomputes what depends on it: the preview clock, the inverse life time, the
 * longest particle life, the cull mode or the handle's place. The handle and the emitter share the
 * offset and orientation fields, and handleGuard_ stops a change made by the handle from being
 * sent back to it.
 */
#include "railixfx/emitter.h"

#include <cmath>
#include <utility>

#include "foundation/properties/property.h"
#include "railixfx/emitter_handle.h"
#include "railixfx/railix_material.h"
#include "runtime/facade/flarx.h"
#include "selection/selection_manager3d.h"

namespace
{

// A rotation must have a length to be normalised; anything else (zero,
// infinite or NaN components) becomes no rotation at all.
Quaternion NormaliseOrIdentity(const Quaternion& q)
{
    const float length = Length(q);
    if (!std::isfinite(length) || length == 0.0f)
        return Quaternion::Identity;
    return Normalise(q);
}

// Replaces the track's content with one key at time 0 and one at time 1, the range of a life
// fraction. Equal values make a constant track that still has both ends to edit.
template <typename T>
void SetTwoKeys(KeyFrame<T>& track, const T& start, const T& end)
{
    track.Clear();
    track.AddKey(0.0f, start);
    track.AddKey(1.0f, end);
    track.SetInterpolator(StandardInterpolator<T>());
}

// The largest key of a track, or 0 when every key is below 0.
float LargestKeyFromZero(const KeyFrame<float>& track)
{
    float largest = 0.0f;
    for (const KeyFrame<float>::Key& key : track.GetKeys())
        if (key.value > largest)
            largest = key.value;
    return largest;
}

} // namespace

Emitter::Emitter(const CString& fxType) : FlarionFx(fxType, kPluginName, 0)
{
    orientation_ = NormaliseOrIdentity(orientation_);

    // The handle gets the addresses of the emitter's own fields, so it must not outlive the
    // emitter; the destructor deletes it.
    handle_ = new EmitterHandle(this, &offset_, &orientation_);
    handle_->SetParent(this);
    handle_->SetProperties(this);
    if (Flarion::SelectionManager3D* selection = flarxAPI ? flarxAPI->GetSelection3D() : nullptr)
    {
        if (!selection->HasObject(handle_))
            selection->AddObject(handle_);
        handle_->SetSelectionManager(selection);
    }

    SetTwoKeys(emitterSize_, Vector3{0, 0, 0}, Vector3{0, 0, 0});
    SetTwoKeys(rate_, 1.0f, 1.0f);
    SetTwoKeys(velocityCone_, Vector3{0, 0, 1}, Vector3{0, 0, 1});
    SetTwoKeys(zSpeedVariance_, 0.0f, 0.0f);
    SetTwoKeys(particleLife_, 1.0f, 1.0f);
    SetTwoKeys(particleLifeVariance_, 0.0f, 0.0f);
    SetTwoKeys(particleSize_, Vector2{0.2f, 1.0f}, Vector2{0.2f, 1.0f});
    SetTwoKeys(particleSizeVariance_, 0.0f, 0.0f);
    SetTwoKeys(particleSizeControl_, 0.0f, 1.0f);
    SetTwoKeys(particleColour_, Colour(0xFFFFFFFFu), Colour(0x00FFFFFFu));
    SetTwoKeys(particleRotationMax_, 0.0f, 0.0f);
    SetTwoKeys(gravity_, 1.0f, 1.0f);
    SetTwoKeys(windFactor_, 1.0f, 1.0f);

    CreateProperties();

    material_ = new RailixMaterial("Railix Material");
    SetMaterial(material_);
}

Emitter::~Emitter()
{
    // The selection holds a plain pointer to the handle, so the handle is taken out before it is
    // deleted.
    if (Flarion::SelectionManager3D* selection = handle_->GetSelectionManager())
        selection->RemoveObject(handle_);
    delete handle_;
    handle_ = nullptr;
}

void Emitter::OnChange(const PLib::Property& changed)
{
    // A property is recognised by the address of the field it edits, so a new setting with derived
    // values needs its own branch here.
    const void* field = changed.GetData();
    if (field == &previewAge_ || field == &previewAging_)
    {
        // While the preview is aging the clock runs by itself and is left alone. Otherwise the
        // preview age sets it as a fraction of the life: 0.25 with a life time of 4 gives an age
        // of 1 second.
        if (previewAging_)
            return;
        lifeFraction_ = previewAge_;
        finished_ = false;
        age_ = previewAge_ * lifeTime_;
    }
    else if (field == &lifeTime_)
    {
        // A life time too short to invert counts as none.
        inverseLifeTime_ = HasLifeTime() ? 1.0f / std::fabs(lifeTime_) : 1.0f;
    }
    else if (field == &particleLife_ || field == &particleLifeVariance_)
    {
        RecomputeMaxParticleLife();
    }
    else if (field == &particleType_)
    {
        // Flat quads are seen from below as well as from above.
        material_->SetCullMode(particleType_ == ParticleFaceDown ? Gfx::Cull::None
                                                                 : Gfx::Cull::CCW);
    }
    else if (field == &verticalSpeedClamp_)
    {
        // Keeps x as the minimum and y as the maximum: a clamp entered as 10 and 5 becomes 5 and
        // 10.
        if (verticalSpeedClamp_.x > verticalSpeedClamp_.y)
            std::swap(verticalSpeedClamp_.x, verticalSpeedClamp_.y);
    }
    else if (field == &offset_ || field == &orientation_)
    {
        if (handleGuard_)
            return;
        // Loaded and typed rotations arrive as they were written.
        orientation_ = NormaliseOrIdentity(orientation_);
        SyncHandle();
    }
}

void Emitter::SyncHandle()
{
    // Each value is stored before its notification, so the handle reacts to the new place and
    // rotation.
    handle_->GetPositionRef(true) = offset_;
    handle_->OnTranslate();
    handle_->GetOrientationRef(true) = orientation_;
    handle_->OnRotate();
}

void Emitter::RecomputeMaxParticleLife()
{
    // An upper bound, as the two largest keys may lie at different times: life keys 2 and 3 with
    // variance keys 0.5 and 0.25 give 3.5.
    const float longest =
        LargestKeyFromZero(particleLife_) + std::fabs(LargestKeyFromZero(particleLifeVariance_));
    // With no positive key in either track the life becomes 1, which avoids a division by zero.
    if (longest == 0.0f)
    {
        maxParticleLife_ = 1.0f;
        inverseMaxParticleLife_ = 1.0f;
    }
    else
    {
        maxParticleLife_ = longest;
        inverseMaxParticleLife_ = 1.0f / longest;
    }
}

bool Emitter::GetParticleState(int index, Flarion::ParticleState& state) const
{
    // An index outside the live particles is refused and state stays untouched; the count can
    // change with each update.
    if (index < 0 || index >= particles_.GetCount())
        return false;
    state = particles_[index];
    return true;
}
