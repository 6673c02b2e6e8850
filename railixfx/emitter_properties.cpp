/*
 * Ties the emitter's fields to named, grouped properties that carry the texts a user reads. Each
 * property is built on the address of one field, and the simulation, the drawing and the export
 * read those same fields directly. Tracks that shape spawning and motion are sampled at the
 * emitter's lifeFraction_, whereas size control and colour go whole to the quad building. The
 * names double as lookup keys, since EmitterHandle finds its two properties by name when a drag
 * ends.
 */
#include <cfloat>

#include "foundation/properties/property_bool.h"
#include "foundation/properties/property_enum.h"
#include "foundation/properties/property_float.h"
#include "keyframes/property_colour_key_frame.h"
#include "keyframes/property_float_key_frame.h"
#include "keyframes/property_quaternion.h"
#include "keyframes/property_vector2.h"
#include "keyframes/property_vector2_key_frame.h"
#include "keyframes/property_vector3.h"
#include "keyframes/property_vector3_key_frame.h"
#include "railixfx/emitter.h"

namespace
{

constexpr const char* kEmitterGroup = "Emitter";
constexpr const char* kParticleGroup = "Particle";
constexpr const char* kPreviewGroup = "Preview";
constexpr const char* kExportGroup = "Export";

constexpr const char* kParticleTypeNames[] = {"Face Camera", "Face Motion", "Face Down",
                                              "Face Horizontal"};
// Matched to kParticleTypeNames by index, so both lists must keep the same order. The export
// writes particleType_ as a plain number, so changing these values also changes the effect file.
constexpr uint32_t kParticleTypeValues[] = {ParticleFaceCamera, ParticleFaceMotion,
                                            ParticleFaceDown, ParticleFaceHorizontal};
// Nothing ties this count to the two arrays: a new type needs an entry in each of them and a
// higher count here.
constexpr int kParticleTypeCount = 4;

// Returns the pointer with its own type, so that labelling fits inside the argument of add and
// serves both the plain and the key-framed Vector2 property.
template <typename P>
P* WithLabels(P* property, const char* x, const char* y)
{
    property->SetXLabel(x);
    property->SetYLabel(y);
    return property;
}

} // namespace

// The properties hold addresses of members, so the emitter must not move in memory while they
// exist.
void Emitter::CreateProperties()
{
    // Texts are set before AddProperty receives the property; no pointer to it is kept here
    // afterwards.
    const auto add = [this](PLib::Property* property, const char* group, const char* toolTip,
                            const char* description)
    {
        property->SetToolTip(toolTip);
        property->SetDescription(description);
        AddProperty(property, group);
    };

    // EmitterHandle::MoveDone looks this name up. Under another name CommitDrag would return
    // early: the drag would still move offset_, but no change would be sent for undo.
    add(new PLib::PropertyVector3("Offset", &offset_, 0, false), kEmitterGroup,
        "New particle offset.", "Offset for calculating the initial position of new particles.");
    // Looked up by name in EmitterHandle::RotateDone, with the same dependence on the exact
    // spelling as "Offset".
    add(new PLib::PropertyQuaternion("Orientation", &orientation_, 0), kEmitterGroup,
        "Emitter orientation.",
        "Describes the orientation of the emitter. Particles are always emitted 'up' relative to "
        "the emitter facing.");
    // Emit adds rate times seconds to the carried remainder and spawns only above 1. At 30 per
    // second and updates of 0.02 s, the first gives 0.6 and spawns nothing; the second reaches 1.2
    // and spawns. A rate that is not finite counts as zero.
    add(new PLib::PropertyFloatKeyFrame("Rate", &rate_, 0), kEmitterGroup,
        "Particle emission rate.",
        "Rate at which particles are emitted in particles per second. Key framed on the emitter.");
    // Exported with y and z exchanged and scaled: (1, 2, 5) at an export scale of 2 is written as
    // 2, 10, 4.
    add(new PLib::PropertyVector3KeyFrame("Velocity cone", &velocityCone_, false, 0), kEmitterGroup,
        "Initial particle velocity.",
        "Cone that describes the emitted velocity of particles. Z axis describes vertical speed "
        "and is fixed. X and Y axes describe random ranges that are applied to the laterally to "
        "emitted particles. Key framed on the emitter.");
    add(new PLib::PropertyFloatKeyFrame("Z speed variance", &zSpeedVariance_, 0), kEmitterGroup,
        "Particle vertical speed variance.",
        "Variance in the Z axis of the velocity cone for emitted particles. A random value from "
        "minus this number to the number is added. Key framed on the emitter");
    // Holds full extents. Both Emit and the export halve them, so a size of 4 reaches 2 to either
    // side of the emission point.
    add(new PLib::PropertyVector3KeyFrame("Emitter size", &emitterSize_, false, 0), kEmitterGroup,
        "Emitter size for particle positioning.",
        "Controls the size of the emitter. The emitter can be considered a box in which new "
        "particles are randomly placed. The bigger the box, the more variance in the initial "
        "particle position. A box of zero size is a point and all particles are emitted at that "
        "point.");

    add(new PLib::PropertyEnum("Particle Type", &particleType_, 0, kParticleTypeCount,
                               kParticleTypeNames, kParticleTypeValues),
        kParticleGroup, "Particle type.", "Type of particles to emit.");
    add(new PLib::PropertyFloatKeyFrame("Particle life", &particleLife_, 0), kParticleGroup,
        "Particle life time.", "Life time of particles in seconds. Key framed on the emitter.");
    add(new PLib::PropertyFloatKeyFrame("Particle life variance", &particleLifeVariance_, 0),
        kParticleGroup, "Variance in particle life.",
        "Variance in particle life. A random value between plus and minus this value is added to "
        "each emitted particle. Particles are not emitted when the calculated value is zero or "
        "less. Key framed on the emitter.");
    // x is the minimum and y the maximum, in the order of the labels; the export writes them in
    // that order too.
    add(WithLabels(
            new PLib::PropertyVector2KeyFrame("Particle min/max size", &particleSize_, false, 0),
            "Min size", "Max size"),
        kParticleGroup, "Particle min/max size.",
        "Controls the minimum and maximum size of the particles over the life of the emitter. "
        "Used in conjunction with 'Particle size control' to calculate the size at any given "
        "time. Key framed on the emitter.");
    add(new PLib::PropertyFloatKeyFrame("Particle size variance", &particleSizeVariance_, 0),
        kParticleGroup, "Particle size variance.",
        "Variance in the size of emitted particles in metres. Key framed on the emitter.");
    // Not sampled at spawn: Render hands the whole track to the quad building each time. It is a
    // factor, so the export leaves it unscaled while scaling the sizes.
    add(new PLib::PropertyFloatKeyFrame("Particle size control", &particleSizeControl_, 0),
        kParticleGroup, "Particle size control.",
        "Controls the size of the particles over the life of the particle. Size is calculated as "
        "size_control*(max_size-min_size) + size_control*size_variance. Key framed on particle "
        "life.");
    add(new PLib::PropertyColourKeyFrame("Particle colour", &particleColour_, 0), kParticleGroup,
        "Particle colour.",
        "Controls the colour of particles. Uses particle age divided by the particles life time "
        "for key framing.Key framed on the particle age.");
    // Kept in degrees in the editor and in the spawn settings; only the export converts, so 180 is
    // written as about 3.14.
    add(new PLib::PropertyFloatKeyFrame("Particle rotation max", &particleRotationMax_, 0),
        kParticleGroup, "Particle rotation rate max.",
        "Describes the maximum rotation rate of emitted particles. A random value up to this "
        "value is chosen for the rotation rate. Rate is in degrees per second. Key framed on the "
        "emitter.");
    // Sampled on each Update for the motion of the whole particle set, so a later key also acts on
    // particles already in flight.
    add(new PLib::PropertyFloatKeyFrame("Gravity", &gravity_, 0), kParticleGroup,
        "Gravity applied to particles.",
        "Downward acceleration applied to particles. Positive values pull particles down, whilst "
        "negative values push them up. Key framed on the emitter.");
    add(new PLib::PropertyFloatKeyFrame("Wind factor", &windFactor_, 0), kParticleGroup,
        "Particle wind factor.",
        "Scales the effect of wind on emitted particles. Key framed on the emitter.");
    add(WithLabels(
            new PLib::PropertyVector2("Vertical speed clamp", &verticalSpeedClamp_, 0, false),
            "Min speed", "Max speed"),
        kParticleGroup, "Particle vertical speed clamp.",
        "Describes the minimum and maximum vertical velocity of particles in metres per second.");
    add(new PLib::PropertyVector3("Velocity Dampening", &velocityDampening_, 0, false),
        kParticleGroup, "Particle velocity dampening.",
        "Dampens the velocity of the particles. Key framed on the particle age.");

    // The sign matters to AdvanceClock: a positive life time finishes at its end, a negative one
    // loops, so a fraction of 1.25 at -4 seconds wraps to 0.25 and an age of 1. Below kMinLifeTime
    // in magnitude the clock stands still. inverseLifeTime_ has to follow any change of this
    // field.
    add(new PLib::PropertyFloat("Life time", &lifeTime_, 0, 0.0f, 0.0f), kPreviewGroup,
        "Emitter life time.",
        "Describes how long the emitter lasts in seconds. Used in game for Time based emitters. "
        "Only used for previewing for other emitter types.");
    add(new PLib::PropertyVector3("Wind Preview", &windPreview_, 0, false), kPreviewGroup,
        "Wind vector.",
        "Describes the direction and strength of wind in metres per second. For preview only; not "
        "used in game.");
    // False means paused: AdvanceClock returns before moving the age, yet Emit still spawns at the
    // held lifeFraction_.
    add(new PLib::PropertyBool("Preview aging", &previewAging_, 0, "yes", "paused"), kPreviewGroup,
        "Preview aging.",
        "Toggles emitter aging. Emitter does not age when paused, its life being set to 'Preview "
        "at age'. Emitter ages over it's life time when not paused.");
    // A fraction of the life time, like lifeFraction_, not seconds: 0.25 on an emitter of 8
    // seconds means 2 seconds.
    add(new PLib::PropertyFloat("Preview at age", &previewAge_, 0, 0.0f, 1.0f), kPreviewGroup,
        "Emitter preview age.",
        "Age at which to preview particle emission. When 'Preview aging' is paused, this value "
        "sets the emitter's age. Value ranges from zero to one.");

    // WriteExport applies this to the offset as well. The lower bound excludes zero and negative
    // scales, which would flatten or mirror the written lengths.
    add(new PLib::PropertyFloat("Export scale", &exportScale_, 0, 0.0001f, FLT_MAX), kExportGroup,
        "Scales exported values.",
        "May be used to scale values on export. Acts as a multiplier for the following "
        "properties: Velocity cone, V speed variance, Particle min/max size, Particle size "
        "variance, Gravity, Wind factor, Vertical speed clamp and Emitter size.");
}
