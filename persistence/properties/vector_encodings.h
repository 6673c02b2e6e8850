#pragma once

#include "foundation/math/colour.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "foundation/properties/property_type_id.h"

namespace Flarion
{

// The single-value types whose value is one entry of numbers, each with its
// property type id and the key of its entry.
template <typename T>
struct VectorEncoding;

template <>
struct VectorEncoding<Vector2>
{
    static constexpr PLib::PropertyTypeId TypeId = PLib::PropertyTypeIds::Vector2;
    static constexpr const char* Tag = "Vector2";
};

template <>
struct VectorEncoding<Vector3>
{
    static constexpr PLib::PropertyTypeId TypeId = PLib::PropertyTypeIds::Vector3;
    static constexpr const char* Tag = "Vector3";
};

template <>
struct VectorEncoding<Colour>
{
    static constexpr PLib::PropertyTypeId TypeId = PLib::PropertyTypeIds::Colour4;
    static constexpr const char* Tag = "Colour4";
};

template <>
struct VectorEncoding<Quaternion>
{
    static constexpr PLib::PropertyTypeId TypeId = PLib::PropertyTypeIds::Quaternion;
    static constexpr const char* Tag = "Quaternion";
};

} // namespace Flarion
