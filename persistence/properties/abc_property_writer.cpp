/*
 * Gives derived writers a type check and the encodings of common value types. Serves is there to
 * be called before a derived writer casts the property's data; the static functions each put down
 * a single entry. Simple values go straight to the block writer, while colours, quaternions and
 * vectors are first laid out in an array whose order becomes the order in the file.
 */
#include "persistence/properties/abc_property_writer.h"

#include "foundation/math/colour.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "foundation/properties/property.h"
#include "persistence/blocktext/writer.h"

namespace Flarion
{

ABCPropertyWriter::ABCPropertyWriter(int typeId) : typeId_(typeId)
{
}

ABCPropertyWriter::~ABCPropertyWriter() = default;

bool ABCPropertyWriter::Serves(const PLib::Property* property) const
{
    // The null test comes first because the other two call through the pointer.
    return property && property->GetTypeId() == typeId_ && property->GetData();
}

bool ABCPropertyWriter::WriteBool(ABlockCreator::Writer& writer, bool value, const CString& key)
{
    return writer.WriteString(key, value ? "true" : "false");
}

bool ABCPropertyWriter::WriteInt(ABlockCreator::Writer& writer, int value, const CString& key)
{
    return writer.WriteInt(key, value);
}

bool ABCPropertyWriter::WriteFloat(ABlockCreator::Writer& writer, float value, const CString& key)
{
    return writer.WriteFloat(key, value);
}

bool ABCPropertyWriter::WriteString(ABlockCreator::Writer& writer, const CString& value,
                                    const CString& key)
{
    return writer.WriteString(key, value);
}

bool ABCPropertyWriter::WriteColour(ABlockCreator::Writer& writer, const Colour& value,
                                    const CString& key)
{
    // Alpha leads: alpha 255, red 10, green 20, blue 30 is written as 255 10 20 30.
    const int argb[] = {value.GetAlpha(), value.GetRed(), value.GetGreen(), value.GetBlue()};
    return writer.WriteInts(key, argb, 4);
}

bool ABCPropertyWriter::WriteQuaternion(ABlockCreator::Writer& writer, const Quaternion& value,
                                        const CString& key)
{
    // Copied member by member, so the file's order does not depend on the struct's layout. With w
    // last, the identity rotation is written as 0, 0, 0, 1.
    const float xyzw[] = {value.x, value.y, value.z, value.w};
    return writer.WriteFloats(key, xyzw, 4);
}

bool ABCPropertyWriter::WriteVector2(ABlockCreator::Writer& writer, const Vector2& value,
                                     const CString& key)
{
    const float xy[] = {value.x, value.y};
    // The length is passed separately, so it must be kept equal to the number of array elements.
    return writer.WriteFloats(key, xy, 2);
}

bool ABCPropertyWriter::WriteVector3(ABlockCreator::Writer& writer, const Vector3& value,
                                     const CString& key)
{
    const float xyz[] = {value.x, value.y, value.z};
    return writer.WriteFloats(key, xyz, 3);
}

bool ABCPropertyWriter::WriteVector4(ABlockCreator::Writer& writer, const Vector4& value,
                                     const CString& key)
{
    const float xyzw[] = {value.x, value.y, value.z, value.w};
    return writer.WriteFloats(key, xyzw, 4);
}

} // namespace Flarion
