#include <cstdint>

#include "foundation/properties/byte_stream.h"
#include "railixfx/emitter.h"
#include "railixfx/kuid.h"
#include "railixfx/railix_material.h"

// The emitter's record body in the game's effect file, little-endian, fields
// in the order the game reads them. The game's axes have y and z the other
// way round, and it takes sizes as half extents and spins in radians; the
// export scale multiplies the lengths and speeds.
namespace
{

// Degrees per second to radians per second, as the game has always been
// given them: the product of the two single-precision factors.
constexpr float kDegreesToRadians = 3.1415927f * 0.0055555557f;

void WriteTrack(PLib::ByteWriter& out, const KeyFrame<float>& track, float factor)
{
    out.WriteU32(static_cast<uint32_t>(track.GetKeyCount()));
    for (const KeyFrame<float>::Key& key : track.GetKeys())
    {
        out.WriteFloat(key.time);
        out.WriteFloat(key.value * factor);
    }
}

void WriteTrack(PLib::ByteWriter& out, const KeyFrame<Vector2>& track, float factor)
{
    out.WriteU32(static_cast<uint32_t>(track.GetKeyCount()));
    for (const KeyFrame<Vector2>::Key& key : track.GetKeys())
    {
        out.WriteFloat(key.time);
        out.WriteFloat(key.value.x * factor);
        out.WriteFloat(key.value.y * factor);
    }
}

// y and z exchanged.
void WriteTrack(PLib::ByteWriter& out, const KeyFrame<Vector3>& track, float factor)
{
    out.WriteU32(static_cast<uint32_t>(track.GetKeyCount()));
    for (const KeyFrame<Vector3>::Key& key : track.GetKeys())
    {
        out.WriteFloat(key.time);
        out.WriteFloat(key.value.x * factor);
        out.WriteFloat(key.value.z * factor);
        out.WriteFloat(key.value.y * factor);
    }
}

// Each colour as its four bytes blue, green, red, alpha.
void WriteTrack(PLib::ByteWriter& out, const KeyFrame<Colour>& track)
{
    out.WriteU32(static_cast<uint32_t>(track.GetKeyCount()));
    for (const KeyFrame<Colour>::Key& key : track.GetKeys())
    {
        out.WriteFloat(key.time);
        const uint8_t bytes[4] = {key.value.b, key.value.g, key.value.r, key.value.a};
        out.WriteBytes(bytes, sizeof bytes);
    }
}

} // namespace

bool Emitter::WriteExport(std::FILE* file, Flarion::ExportErrors&)
{
    const float s = exportScale_;
    PLib::ByteWriter out;

    KUID kuid;
    material_->GetKUID(kuid);
    out.WriteI32(kuid.userId);
    out.WriteI32(kuid.contentId);
    out.WriteI32(kuid.revision);

    out.WriteFloat(offset_.x * s);
    out.WriteFloat(offset_.z * s);
    out.WriteFloat(offset_.y * s);

    out.WriteFloat(orientation_.x);
    out.WriteFloat(orientation_.y);
    out.WriteFloat(orientation_.z);
    out.WriteFloat(orientation_.w);

    WriteTrack(out, emitterSize_, s * 0.5f);
    WriteTrack(out, rate_, 1.0f);
    WriteTrack(out, velocityCone_, s);
    WriteTrack(out, zSpeedVariance_, s);
    out.WriteU32(particleType_);
    out.WriteFloat(maxParticleLife_);
    WriteTrack(out, particleLife_, 1.0f);
    WriteTrack(out, particleLifeVariance_, 1.0f);
    WriteTrack(out, particleSize_, s);
    WriteTrack(out, particleSizeVariance_, s);
    WriteTrack(out, particleSizeControl_, 1.0f);
    WriteTrack(out, particleColour_);
    WriteTrack(out, particleRotationMax_, kDegreesToRadians);
    WriteTrack(out, gravity_, s);

    out.WriteFloat(verticalSpeedClamp_.x * s);
    out.WriteFloat(verticalSpeedClamp_.y * s);

    WriteTrack(out, windFactor_, s);

    out.WriteFloat(velocityDampening_.x);
    out.WriteFloat(velocityDampening_.y);
    out.WriteFloat(velocityDampening_.z);

    // A failed write shows in the stream's error flag, which the export
    // checks once the whole file is written.
    std::fwrite(out.GetData(), 1, out.GetPosition(), file);
    return true;
}
