#pragma once

#include <cstdint>

namespace PLib
{

// The numeric type of a property. Loaders, writers and undo find a type by
// it; it also says what the data pointer points at, so two properties with
// the same id hold values of the same type.
using PropertyTypeId = int32_t;

// The scalar types of the foundation library. Further types take their own
// ids: 10 to 16 the key-frame tracks, 1018 to 1021 the vector, colour and
// quaternion types, 1010 the plug-in's KUID type. A new type picks an id no
// other type uses.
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
} // namespace PropertyTypeIds

} // namespace PLib
