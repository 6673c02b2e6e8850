#pragma once

#include "persistence/properties/abc_property_writer.h"

namespace Flarion
{

// The value entries of the property encodings, one overload per value
// type, for the writers that serve several types with one template: each
// writes the key and the value as ABCPropertyWriter's Write... of that type.
inline bool WriteValue(ABlockCreator::Writer& writer, float value, const CString& key)
{
    return ABCPropertyWriter::WriteFloat(writer, value, key);
}

inline bool WriteValue(ABlockCreator::Writer& writer, const Colour& value, const CString& key)
{
    return ABCPropertyWriter::WriteColour(writer, value, key);
}

inline bool WriteValue(ABlockCreator::Writer& writer, const Quaternion& value, const CString& key)
{
    return ABCPropertyWriter::WriteQuaternion(writer, value, key);
}

inline bool WriteValue(ABlockCreator::Writer& writer, const Vector2& value, const CString& key)
{
    return ABCPropertyWriter::WriteVector2(writer, value, key);
}

inline bool WriteValue(ABlockCreator::Writer& writer, const Vector3& value, const CString& key)
{
    return ABCPropertyWriter::WriteVector3(writer, value, key);
}

inline bool WriteValue(ABlockCreator::Writer& writer, const Vector4& value, const CString& key)
{
    return ABCPropertyWriter::WriteVector4(writer, value, key);
}

} // namespace Flarion
