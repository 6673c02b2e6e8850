/*
 * Holds the type id a loader is made for and checks a property against it, so that a derived
 * loader can cast the property's data.
 */
#include "persistence/properties/abc_property_loader.h"

#include "foundation/properties/property.h"

namespace Flarion
{

ABCPropertyLoader::ABCPropertyLoader(int typeId) : typeId_(typeId)
{
}

ABCPropertyLoader::~ABCPropertyLoader() = default;

const char* ABCPropertyLoader::GetTag() const
{
    return "";
}

bool ABCPropertyLoader::Serves(const PLib::Property& property) const
{
    return property.GetTypeId() == typeId_ && property.GetData() != nullptr;
}

} // namespace Flarion
