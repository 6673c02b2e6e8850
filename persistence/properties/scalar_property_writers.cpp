/*
 * Writes a bool, integer, float or text property as one entry. Each Write checks the property with
 * Serves, reads the value straight from the property's data pointer and passes it to the base
 * class's helper for that type, whose result it returns. The enum, bit flag and file name writers
 * reuse the integer and text Write, differing only in type id and key.
 */
#include "persistence/properties/scalar_property_writers.h"

#include <cstdint>
#include <cstring>

#include "foundation/properties/property.h"

namespace Flarion
{

using PLib::PropertyTypeIds::BitFlag;
using PLib::PropertyTypeIds::Bool;
using PLib::PropertyTypeIds::Enum;
using PLib::PropertyTypeIds::FileName;
using PLib::PropertyTypeIds::Float;
using PLib::PropertyTypeIds::Int;

ABCBoolPropertyWriter::ABCBoolPropertyWriter() : ABCPropertyWriter(Bool)
{
}

void ABCBoolPropertyWriter::GetTagName(CString& tag) const
{
    tag = "bool";
}

bool ABCBoolPropertyWriter::Write(ABlockCreator::Writer& writer, const PLib::Property* property,
                                  ABCSave&)
{
    // Must come before the cast below, which takes the data to be a bool without checking.
    if (!Serves(property))
        return false;
    CString tag;
    GetTagName(tag);
    return WriteBool(writer, *static_cast<const bool*>(property->GetData()), tag);
}

ABCIntPropertyWriter::ABCIntPropertyWriter() : ABCIntPropertyWriter(Int, "int")
{
}

// The tag is kept as a pointer and must outlive the writer.
ABCIntPropertyWriter::ABCIntPropertyWriter(int typeId, const char* tag)
    : ABCPropertyWriter(typeId), tag_(tag)
{
}

void ABCIntPropertyWriter::GetTagName(CString& tag) const
{
    tag = tag_;
}

bool ABCIntPropertyWriter::Write(ABlockCreator::Writer& writer, const PLib::Property* property,
                                 ABCSave&)
{
    if (!Serves(property))
        return false;
    std::int32_t value = 0;
    // Copies the four bytes as they are, so one path serves signed and unsigned data: an unsigned
    // 4294967295 becomes -1 here, and ABCIntPropertyLoader turns -1 back into the same bits.
    std::memcpy(&value, property->GetData(), sizeof value);
    CString tag;
    GetTagName(tag);
    return WriteInt(writer, value, tag);
}

ABCEnumPropertyWriter::ABCEnumPropertyWriter() : ABCIntPropertyWriter(Enum, "Enum")
{
}

ABCBitFlagPropertyWriter::ABCBitFlagPropertyWriter() : ABCIntPropertyWriter(BitFlag, "BitFlag")
{
}

ABCFloatPropertyWriter::ABCFloatPropertyWriter() : ABCPropertyWriter(Float)
{
}

void ABCFloatPropertyWriter::GetTagName(CString& tag) const
{
    tag = "float";
}

bool ABCFloatPropertyWriter::Write(ABlockCreator::Writer& writer, const PLib::Property* property,
                                   ABCSave&)
{
    // The type test guards the float cast below in the same way.
    if (!Serves(property))
        return false;
    CString tag;
    GetTagName(tag);
    return WriteFloat(writer, *static_cast<const float*>(property->GetData()), tag);
}

ABCCStringPropertyWriter::ABCCStringPropertyWriter()
    : ABCCStringPropertyWriter(PLib::PropertyTypeIds::CString, "string")
{
}

ABCCStringPropertyWriter::ABCCStringPropertyWriter(int typeId, const char* tag)
    : ABCPropertyWriter(typeId), tag_(tag)
{
}

void ABCCStringPropertyWriter::GetTagName(CString& tag) const
{
    // Virtual, so Write picks up the key through this call rather than from the field.
    tag = tag_;
}

bool ABCCStringPropertyWriter::Write(ABlockCreator::Writer& writer, const PLib::Property* property,
                                     ABCSave&)
{
    if (!Serves(property))
        return false;
    CString tag;
    GetTagName(tag);
    // The data is taken as a CString object, so a type passed to the protected constructor must
    // store one.
    return WriteString(writer, *static_cast<const CString*>(property->GetData()), tag);
}

ABCFileNamePropertyWriter::ABCFileNamePropertyWriter()
    : ABCCStringPropertyWriter(FileName, "FileName")
{
}

} // namespace Flarion
