#include "persistence/properties/vector_property_loaders.h"

#include "foundation/math/colour.h"
#include "foundation/math/quaternion.h"
#include "foundation/math/vector.h"
#include "foundation/properties/property.h"
#include "persistence/properties/value_reading.h"

namespace Flarion
{

namespace
{

template <typename T>
bool LoadValue(ABlockCreator::Reader& reader, PLib::Property& property, const char* tag)
{
    T value{};
    if (ReadValue(reader, tag, value) != ValueRead::Read)
        return false;
    property.SetValue(&value, nullptr);
    return true;
}

} // namespace

ABCVector2PropertyLoader::ABCVector2PropertyLoader()
    : ABCPropertyLoader(PLib::PropertyTypeIds::Vector2)
{
}

const char* ABCVector2PropertyLoader::GetTag() const
{
    return "Vector2";
}

bool ABCVector2PropertyLoader::Load(ABlockCreator::Reader& reader, PLib::Property& property,
                                    ABCLoad&)
{
    return Serves(property) && LoadValue<Vector2>(reader, property, GetTag());
}

ABCVector3PropertyLoader::ABCVector3PropertyLoader()
    : ABCPropertyLoader(PLib::PropertyTypeIds::Vector3)
{
}

const char* ABCVector3PropertyLoader::GetTag() const
{
    return "Vector3";
}

bool ABCVector3PropertyLoader::Load(ABlockCreator::Reader& reader, PLib::Property& property,
                                    ABCLoad&)
{
    return Serves(property) && LoadValue<Vector3>(reader, property, GetTag());
}

ABCColour4PropertyLoader::ABCColour4PropertyLoader()
    : ABCPropertyLoader(PLib::PropertyTypeIds::Colour4)
{
}

const char* ABCColour4PropertyLoader::GetTag() const
{
    return "Colour4";
}

bool ABCColour4PropertyLoader::Load(ABlockCreator::Reader& reader, PLib::Property& property,
                                    ABCLoad&)
{
    return Serves(property) && LoadValue<Colour>(reader, property, GetTag());
}

ABCQuaternionPropertyLoader::ABCQuaternionPropertyLoader()
    : ABCPropertyLoader(PLib::PropertyTypeIds::Quaternion)
{
}

const char* ABCQuaternionPropertyLoader::GetTag() const
{
    return "Quaternion";
}

bool ABCQuaternionPropertyLoader::Load(ABlockCreator::Reader& reader, PLib::Property& property,
                                       ABCLoad&)
{
    return Serves(property) && LoadValue<Quaternion>(reader, property, GetTag());
}

} // namespace Flarion
