/*
 * Reads a bool, integer, float or text entry and stores it in a property. Each Load checks with
 * Serves that the property is its own, reads the entry under GetTag's key into a local, and calls
 * SetValue only when both succeeded, so a failed load does not set the property. The enum, bit
 * flag and file name loaders reuse the integer and text Load under their own type id and key.
 */
#include "persistence/properties/scalar_property_loaders.h"

#include <cstdint>

#include "foundation/properties/property.h"
#include "persistence/blocktext/reader.h"
#include "persistence/properties/value_reading.h"
#include "platform/cstring.h"

namespace Flarion
{

using PLib::PropertyTypeIds::BitFlag;
using PLib::PropertyTypeIds::Bool;
using PLib::PropertyTypeIds::Enum;
using PLib::PropertyTypeIds::FileName;
using PLib::PropertyTypeIds::Float;
using PLib::PropertyTypeIds::Int;

ABCBoolPropertyLoader::ABCBoolPropertyLoader() : ABCPropertyLoader(Bool)
{
}

const char* ABCBoolPropertyLoader::GetTag() const
{
    return "bool";
}

bool ABCBoolPropertyLoader::Load(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad&)
{
    CString text;
    if (!Serves(property) || !reader.ReadString(GetTag(), text))
        return false;
    // Only a missing entry fails the load: "TRUE" gives true, while "yes" and "1" give false and
    // still count as loaded.
    const bool value = text.CompareNoCase("true") == 0;
    property.SetValue(&value, nullptr);
    return true;
}

ABCIntPropertyLoader::ABCIntPropertyLoader() : ABCIntPropertyLoader(Int, "int")
{
}

// Keeps the pointer, not a copy, so the tag must outlive the loader.
ABCIntPropertyLoader::ABCIntPropertyLoader(int typeId, const char* tag)
    : ABCPropertyLoader(typeId), tag_(tag)
{
}

const char* ABCIntPropertyLoader::GetTag() const
{
    return tag_;
}

bool ABCIntPropertyLoader::Load(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad&)
{
    int value = 0;
    if (!Serves(property) || !reader.ReadInt(GetTag(), value))
        return false;
    // Integer properties hold a signed or an unsigned 32-bit value; the text
    // is the value's bits read as signed, as the writer wrote them.
    const std::int32_t bits = value;
    // SetValue gets a bare address, so the local must have the size the property stores. A text of
    // -1 sets all 32 bits, which an unsigned property reads as 4294967295.
    property.SetValue(&bits, nullptr);
    return true;
}

ABCEnumPropertyLoader::ABCEnumPropertyLoader() : ABCIntPropertyLoader(Enum, "Enum")
{
}

ABCBitFlagPropertyLoader::ABCBitFlagPropertyLoader() : ABCIntPropertyLoader(BitFlag, "BitFlag")
{
}

ABCFloatPropertyLoader::ABCFloatPropertyLoader() : ABCPropertyLoader(Float)
{
}

const char* ABCFloatPropertyLoader::GetTag() const
{
    return "float";
}

bool ABCFloatPropertyLoader::Load(ABlockCreator::Reader& reader, PLib::Property& property, ABCLoad&)
{
    float value = 0.0f;
    // Missing and not finite are told apart by ReadValue but refused alike here.
    if (!Serves(property) || ReadValue(reader, GetTag(), value) != ValueRead::Read)
        return false;
    property.SetValue(&value, nullptr);
    return true;
}

ABCCStringPropertyLoader::ABCCStringPropertyLoader()
    : ABCCStringPropertyLoader(PLib::PropertyTypeIds::CString, "string")
{
}

ABCCStringPropertyLoader::ABCCStringPropertyLoader(int typeId, const char* tag)
    : ABCPropertyLoader(typeId), tag_(tag)
{
}

const char* ABCCStringPropertyLoader::GetTag() const
{
    return tag_;
}

bool ABCCStringPropertyLoader::Load(ABlockCreator::Reader& reader, PLib::Property& property,
                                    ABCLoad&)
{
    CString value;
    if (!Serves(property) || !reader.ReadString(GetTag(), value))
        return false;
    // Passes the address of the CString object, not of its characters.
    property.SetValue(&value, nullptr);
    return true;
}

ABCFileNamePropertyLoader::ABCFileNamePropertyLoader()
    : ABCCStringPropertyLoader(FileName, "FileName")
{
}

} // namespace Flarion
