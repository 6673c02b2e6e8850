#pragma once

#include <cstdint>

namespace PLib
{

// The numeric type of a property. Loaders, writers and undo find a type by
// it; it also says what the data pointer points at, so two properties with
// the same id hold values of the same type.
using PropertyTypeId = int32_t;

// Every type's id. The scalar types are the foundation library's; the
// key-frame tracks and the vector, colour and quaternion types come with the
// support library; 1010 is the plug-in's KUID type. A new type picks an id
// no other type uses.
namespace PropertyTypeIds
{
inline constexpr PropertyTypeId Bool = 1;
inline constexpr PropertyTypeId FileName = 2;
inline constexpr PropertyTypeId Float = 3;
inline constexpr PropertyTypeId Int = 4;
inline constexpr PropertyTypeId CString = 5;
inline constexpr PropertyTypeId Enum = 7;
inline constexpr PropertyTypeId BitFlag = 8;
inline constexpr PropertyTypeId RelativeFileName = 9;

inline constexpr PropertyTypeId Vector2KeyFrame = 10;
inline constexpr PropertyTypeId Vector3KeyFrame = 11;
inline constexpr PropertyTypeId Vector4KeyFrame = 12;
inline constexpr PropertyTypeId QuaternionKeyFrame = 13;
inline constexpr PropertyTypeId FloatKeyFrame = 14;
inline constexpr PropertyTypeId ColourKeyFrame = 15;
inline constexpr PropertyTypeId UV2KeyFrame = 16;

inline constexpr PropertyTypeId Vector2 = 1018;
inline constexpr PropertyTypeId Vector3 = 1019;
inline constexpr PropertyTypeId Colour4 = 1020;
inline constexpr PropertyTypeId Quaternion = 1021;
} // namespace PropertyTypeIds

} // namespace PLib
