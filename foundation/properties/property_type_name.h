#pragma once

#include <cstdint>

#include "platform/cstring.h"

namespace PLib
{

// The type name of a property whose value type names it: PropertyT<T> uses
// PropertyTypeName<T>::value unless the type gives its name explicitly.
// Spelled out per type so that the names are the same with every compiler.
template <typename T>
struct PropertyTypeName;

template <>
struct PropertyTypeName<bool>
{
    static constexpr const char* value = "bool";
};

template <>
struct PropertyTypeName<float>
{
    static constexpr const char* value = "float";
};

template <>
struct PropertyTypeName<int32_t>
{
    static constexpr const char* value = "int";
};

template <>
struct PropertyTypeName<CString>
{
    static constexpr const char* value = "CString";
};

} // namespace PLib
