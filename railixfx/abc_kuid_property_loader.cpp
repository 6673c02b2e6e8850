/*
 * Loads three integers under the KUID type's name and hands them to the property as one value.
 */
#include "railixfx/abc_kuid_property_loader.h"

#include "foundation/properties/property.h"
#include "persistence/blocktext/reader.h"
#include "railixfx/property_kuid.h"

ABCKUIDPropertyLoader::ABCKUIDPropertyLoader() : ABCPropertyLoader(PropertyKUID::kTypeId)
{
}

const char* ABCKUIDPropertyLoader::GetTag() const
{
    return PropertyKUID::kTypeName;
}

bool ABCKUIDPropertyLoader::Load(ABlockCreator::Reader& reader, PLib::Property& property,
                                 Flarion::ABCLoad&)
{
    if (!Serves(property))
        return false;
    // Read into a local first, so that a failed read returns before SetValue and the property
    // keeps its old value.
    int numbers[3] = {0, 0, 0};
    if (!reader.ReadInts(GetTag(), numbers, 3))
        return false;
    const KUID value{numbers[0], numbers[1], numbers[2]};
    property.SetValue(&value, nullptr);
    return true;
}
