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

// One key's value times the factor, in the game's order of components.
void WriteValue(PLib::ByteWriter& out, float value, float factor)
{
    out.WriteFloat(value * factor);
}

void WriteValue(PLib::ByteWriter& out, const Vector2& value, float factor)
{
    out.WriteFloat(value.x * factor);
    out.WriteFloat(value.y * factor);
}

// y and z exchanged.
void WriteValue(PLib::ByteWriter& out, const Vector3& value, float factor)
{
    out.WriteFloat(value.x * factor);
    out.WriteFloat(value.z * factor);
    out.WriteFloat(value.y * factor);
}

// A colour is never scaled: its four bytes blue, green, red, alpha.
void WriteValue(PLib::ByteWriter& out, const Colour& value, float)
{
    const uint8_t bytes[4] = {value.b, value.g, value.r, value.a};
    out.WriteBytes(bytes, sizeof bytes);
}

// The key count, then each key's time (unscaled) and value.
template <typename T>
void WriteTrack(PLib::ByteWriter& out, const KeyFrame<T>& track, float factor = 1.0f)
{
    out.WriteU32(static_cast<uint32_t>(track.GetKeyCount()));
    for (const typename KeyFrame<T>::Key& key : track.GetKeys())
    {
        out.WriteFloat(key.time);
        WriteValue(out, key.value, factor);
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

    WriteValue(out, offset_, s);

    out.WriteFloat(orientation_.x);
    out.WriteFloat(orientation_.y);
    out.WriteFloat(orientation_.z);
    out.WriteFloat(orientation_.w);

    WriteTrack(out, emitterSize_, s * 0.5f);
    WriteTrack(out, rate_);
    WriteTrack(out, velocityCone_, s);
    WriteTrack(out, zSpeedVariance_, s);
    out.WriteU32(particleType_);
    out.WriteFloat(maxParticleLife_);
    WriteTrack(out, particleLife_);
    WriteTrack(out, particleLifeVariance_);
    WriteTrack(out, particleSize_, s);
    WriteTrack(out, particleSizeVariance_, s);
    WriteTrack(out, particleSizeControl_);
    WriteTrack(out, particleColour_);
    WriteTrack(out, particleRotationMax_, kDegreesToRadians);
    WriteTrack(out, gravity_, s);

    WriteValue(out, verticalSpeedClamp_, s);

    WriteTrack(out, windFactor_, s);

    // Unscaled, and in the editor's order of axes.
    out.WriteFloat(velocityDampening_.x);
    out.WriteFloat(velocityDampening_.y);
    out.WriteFloat(velocityDampening_.z);

    // A failed write shows in the stream's error flag, which the export
    // checks once the whole file is written.
    std::fwrite(out.GetData(), 1, out.GetPosition(), file);
    return true;
}
