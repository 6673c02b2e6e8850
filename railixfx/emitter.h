#pragma once

#include <cstdint>
#include <cstdio>

#include "foundation/math/colour.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "foundation/tracks/key_frame.h"
#include "railixfx/particle_list.h"
#include "railixfx/particle_quads.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/particle_source.h"

namespace Flarion
{
class ExportErrors;
} // namespace Flarion

class EmitterHandle;
class RailixMaterial;

// How the quads of an emitter's particles face; the values are those the
// game's effect file stores.
enum ParticleType : uint32_t
{
    ParticleFaceCamera = 1,
    // Stretched along the particle's velocity.
    ParticleFaceMotion = 2,
    // Flat in the horizontal plane.
    ParticleFaceDown = 4,
    // Upright, turning about the vertical axis towards the camera.
    ParticleFaceHorizontal = 16,
};

// The game's particle emitter, the plug-in's one effect type. In the editor
// it previews its particles; on export it writes its settings into the
// game's effect file. Every setting is a property (23 of them, in the groups
// "Emitter", "Particle", "Preview" and "Export"); the emission point is a
// handle the user drags in the 3D view; the particles are drawn with the
// emitter's own game material.
//
// Tracks keyed on the emitter are read at the emitter's life fraction,
// tracks keyed on the particle (size control, colour) at the particle's.
//
// Programs that do not know this class read the live particles through
// ParticleSource.
class Emitter : public Flarion::FlarionFx, public Flarion::ParticleSource
{
public:
    static constexpr const char* kFxType = "Emitter";
    static constexpr const char* kPluginName = "Railix Fx";
    // The most particles one update makes (attempts that make none count
    // too), and the most that live at once. At either limit the update
    // stops emitting and the status line says so.
    static constexpr int kMaxSpawnsPerUpdate = 1000000;
    static constexpr int kMaxParticles = ParticleList::kMaxCount;
    // A "Life time" closer to 0 than this counts as 0: the clock stands
    // still.
    static constexpr float kMinLifeTime = 1e-6f;

    // The effect type is always "Emitter": the plug-in creates no other.
    explicit Emitter(const CString& fxType);
    // Takes the handle out of the 3D selection and deletes it; the base
    // deletes the material and the properties.
    ~Emitter() override;
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    // One preview step: the emitter's clock, the live particles, emission,
    // and the material's second-pass rotation.
    void Update(float seconds) override;
    // Never culled.
    bool Cull(Flarion::Render3D* render, Flarion::Camera& camera, Flarion::View& view) override;
    // The live particles as one indexed draw, and a line of status text.
    void Render(Flarion::Render3D* render, Flarion::Camera& camera, Flarion::View& view) override;
    // Restarts the clock and lets every live particle go.
    void Reset() override;
    // Writes the emitter's record body of the game's effect file.
    virtual bool WriteExport(std::FILE* file, Flarion::ExportErrors& errors);

    // Keeps the derived values in step with the property that changed.
    void OnChange(const PLib::Property& changed) override;

    // "Offset" and "Orientation": the emission point relative to the effect.
    const Vector3& GetOffset() const { return offset_; }
    const Quaternion& GetEmissionOrientation() const { return orientation_; }
    const KeyFrame<Vector3>& GetEmitterSize() const { return emitterSize_; }
    const KeyFrame<float>& GetRate() const { return rate_; }
    const KeyFrame<Vector3>& GetVelocityCone() const { return velocityCone_; }
    const KeyFrame<float>& GetZSpeedVariance() const { return zSpeedVariance_; }
    uint32_t GetParticleType() const { return particleType_; }
    // The longest life a particle can have: the largest "Particle life" key
    // plus the largest "Particle life variance" key (negative keys count as
    // 0), or 1 when that is 0.
    float GetMaxParticleLife() const { return maxParticleLife_; }
    float GetInverseMaxParticleLife() const { return inverseMaxParticleLife_; }
    const KeyFrame<float>& GetParticleLife() const { return particleLife_; }
    const KeyFrame<float>& GetParticleLifeVariance() const { return particleLifeVariance_; }
    // x: minimum size, y: maximum size.
    const KeyFrame<Vector2>& GetParticleSize() const { return particleSize_; }
    const KeyFrame<float>& GetParticleSizeVariance() const { return particleSizeVariance_; }
    const KeyFrame<float>& GetParticleSizeControl() const { return particleSizeControl_; }
    const KeyFrame<Colour>& GetParticleColour() const { return particleColour_; }
    // Degrees per second.
    const KeyFrame<float>& GetParticleRotationMax() const { return particleRotationMax_; }
    const KeyFrame<float>& GetGravity() const { return gravity_; }
    const KeyFrame<float>& GetWindFactor() const { return windFactor_; }
    // Per axis, percent per second.
    const Vector3& GetVelocityDampening() const { return velocityDampening_; }
    // x: minimum, y: maximum vertical speed.
    const Vector2& GetVerticalSpeedClamp() const { return verticalSpeedClamp_; }
    float GetLifeTime() const { return lifeTime_; }
    const Vector3& GetWindPreview() const { return windPreview_; }
    bool GetPreviewAging() const { return previewAging_; }
    float GetPreviewAge() const { return previewAge_; }
    float GetExportScale() const { return exportScale_; }

    // The preview clock: age in seconds, 1 / abs(life time) (1 for a life
    // time of 0), and age × that, the time of the emitter-keyed tracks.
    float GetAge() const { return age_; }
    float GetInverseLifeTime() const { return inverseLifeTime_; }
    float GetLifeFraction() const { return lifeFraction_; }
    bool IsFinished() const { return finished_; }
    // Fractional particles carried from one update to the next.
    float GetEmissionAccumulator() const { return emissionAccumulator_; }
    // The last update stopped emitting at one of the limits.
    bool IsAtLimit() const { return atLimit_; }

    // The live particles, oldest first. The slots of dead particles are
    // reused; the storage stays until the emitter goes.
    const ParticleList& GetParticles() const { return particles_; }
    int GetParticleCount() const override { return particles_.GetCount(); }
    bool GetParticleState(int index, Flarion::ParticleState& state) const override;
    // The drawing buffers, as the last Render left them.
    const ParticleQuads& GetQuads() const { return quads_; }

    // The draggable emission point; a child body of the emitter.
    EmitterHandle* GetHandle() const { return handle_; }
    // The emitter's material; the base owns it.
    RailixMaterial* GetRailixMaterial() const { return material_; }

private:
    friend class EmitterHandle;

    void CreateProperties();
    // Puts the handle where the fields say, after Offset or Orientation was
    // changed other than by the handle.
    void SyncHandle();
    void RecomputeMaxParticleLife();
    // The life time is long enough to age over.
    bool HasLifeTime() const;

    // The steps of an update.
    void AdvanceClock(float seconds);
    void Emit(float seconds);

    Vector3 offset_;
    Quaternion orientation_;
    KeyFrame<Vector3> emitterSize_;
    KeyFrame<float> rate_;
    KeyFrame<Vector3> velocityCone_;
    KeyFrame<float> zSpeedVariance_;
    uint32_t particleType_ = ParticleFaceCamera;
    float maxParticleLife_ = 1.0f;
    float inverseMaxParticleLife_ = 1.0f;
    KeyFrame<float> particleLife_;
    KeyFrame<float> particleLifeVariance_;
    KeyFrame<Vector2> particleSize_;
    KeyFrame<float> particleSizeVariance_;
    KeyFrame<float> particleSizeControl_;
    KeyFrame<Colour> particleColour_;
    KeyFrame<float> particleRotationMax_;
    KeyFrame<float> gravity_;
    KeyFrame<float> windFactor_;
    Vector3 velocityDampening_;
    Vector2 verticalSpeedClamp_{-254.0f, 254.0f};
    float lifeTime_ = 1.0f;
    Vector3 windPreview_;
    bool previewAging_ = false;
    float previewAge_ = 0.0f;
    float exportScale_ = 1.0f;

    float age_ = 0.0f;
    float inverseLifeTime_ = 1.0f;
    float lifeFraction_ = 0.0f;
    bool finished_ = false;
    float emissionAccumulator_ = 0.0f;
    bool atLimit_ = false;
    // Set while the handle commits Offset or Orientation through their
    // properties, so that the change does not move the handle back.
    bool handleGuard_ = false;

    EmitterHandle* handle_ = nullptr;
    ParticleList particles_;
    ParticleQuads quads_;
    RailixMaterial* material_ = nullptr;
};
