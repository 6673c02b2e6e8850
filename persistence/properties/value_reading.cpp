/*
 * Reads the numbers of one entry and builds a float, vector, quaternion or colour from them. The
 * float-based overloads share ReadFloats, which reads into a local array and checks it, and they
 * assign the caller's value only on Read. Colours take integers instead and so skip that check.
 */
#include "persistence/properties/value_reading.h"

#include <cmath>
#include <cstdint>

#include "foundation/math/colour.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "persistence/blocktext/reader.h"

namespace Flarion
{

namespace
{

// N comes from the array itself, so the count asked for cannot differ from the room there is.
template <int N>
ValueRead ReadFloats(ABlockCreator::Reader& reader, std::string_view key, bool wrap,
                     float (&values)[N])
{
    // Has to be settled first: after a failed read the array may be unset in part, and must not be
    // examined.
    if (!reader.ReadFloats(key, values, N, wrap))
        return ValueRead::Missing;
    // One bad number refuses the whole entry: 1, nan, 3 gives NotFinite.
    for (float v : values)
        if (!std::isfinite(v))
            return ValueRead::NotFinite;
    return ValueRead::Read;
}

} // namespace

ValueRead ReadValue(ABlockCreator::Reader& reader, std::string_view key, float& value, bool wrap)
{
    // An array of one lets a single float go through the same check.
    float v[1];
    const ValueRead read = ReadFloats(reader, key, wrap, v);
    if (read == ValueRead::Read)
        value = v[0];
    return read;
}

ValueRead ReadValue(ABlockCreator::Reader& reader, std::string_view key, Vector2& value, bool wrap)
{
    float v[2];
    const ValueRead read = ReadFloats(reader, key, wrap, v);
    if (read == ValueRead::Read)
        value = Vector2{v[0], v[1]};
    return read;
}

ValueRead ReadValue(ABlockCreator::Reader& reader, std::string_view key, Vector3& value, bool wrap)
{
    float v[3];
    const ValueRead read = ReadFloats(reader, key, wrap, v);
    if (read == ValueRead::Read)
        value = Vector3{v[0], v[1], v[2]};
    return read;
}

ValueRead ReadValue(ABlockCreator::Reader& reader, std::string_view key, Vector4& value, bool wrap)
{
    float v[4];
    const ValueRead read = ReadFloats(reader, key, wrap, v);
    if (read == ValueRead::Read)
        value = Vector4{v[0], v[1], v[2], v[3]};
    return read;
}

ValueRead ReadValue(ABlockCreator::Reader& reader, std::string_view key, Quaternion& value,
                    bool wrap)
{
    float v[4];
    const ValueRead read = ReadFloats(reader, key, wrap, v);
    // The components are taken as read, with no normalising.
    if (read == ValueRead::Read)
        value = Quaternion{v[0], v[1], v[2], v[3]};
    return read;
}

ValueRead ReadValue(ABlockCreator::Reader& reader, std::string_view key, Colour& value, bool wrap)
{
    int argb[4];
    if (!reader.ReadInts(key, argb, 4, wrap))
        return ValueRead::Missing;
    // Each number gives its low byte, so 256 reads as 0 and -1 as 255.
    const auto byte = [](int v)
    {
        return static_cast<std::uint8_t>(v & 0xFF);
    };
    // The text puts alpha first, the constructor last: 255 10 20 30 becomes Colour(10, 20, 30,
    // 255).
    value = Colour(byte(argb[1]), byte(argb[2]), byte(argb[3]), byte(argb[0]));
    return ValueRead::Read;
}

} // namespace Flarion
