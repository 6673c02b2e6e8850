#pragma once

#include <string_view>

namespace ABlockCreator
{
class Reader;
}

struct Colour;
struct Quaternion;
struct Vector2;
struct Vector3;
struct Vector4;

namespace Flarion
{

// Reading the values of the property encodings. A number that does not
// come back finite ("nan", "inf", or beyond the float range) would poison
// whatever computes with it, so it is told apart from a value that is simply
// missing.
enum class ValueRead
{
    Read,
    // The entry, or one of its numbers, is not there; `value` is partly
    // written at most.
    Missing,
    // Every number was there but one is not finite.
    NotFinite,
};

// Find (key, wrap), then the value's numbers: one float, the
// components of a vector or quaternion in order x, y, z, w, or a colour's
// four integers alpha, red, green, blue (the low byte of each).
ValueRead ReadValue(ABlockCreator::Reader& reader, std::string_view key, float& value,
                    bool wrap = false);
ValueRead ReadValue(ABlockCreator::Reader& reader, std::string_view key, Vector2& value,
                    bool wrap = false);
ValueRead ReadValue(ABlockCreator::Reader& reader, std::string_view key, Vector3& value,
                    bool wrap = false);
ValueRead ReadValue(ABlockCreator::Reader& reader, std::string_view key, Vector4& value,
                    bool wrap = false);
ValueRead ReadValue(ABlockCreator::Reader& reader, std::string_view key, Quaternion& value,
                    bool wrap = false);
ValueRead ReadValue(ABlockCreator::Reader& reader, std::string_view key, Colour& value,
                    bool wrap = false);

} // namespace Flarion
