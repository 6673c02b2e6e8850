/*
 * Keeps a list of property loaders and finds one by the type id of the property to be read. The
 * constructor may fill the list with the built-in loaders; after that, adding, removing and
 * finding all pass straight to the registry member, which holds the loaders and their order.
 */
#include "persistence/document/abc_property_loader_factory.h"

#include "persistence/document/relative_file_name_property_loader.h"
#include "persistence/properties/abc_property_loader.h"
#include "persistence/properties/key_frame_property_loaders.h"
#include "persistence/properties/scalar_property_loaders.h"
#include "persistence/properties/vector_property_loaders.h"

namespace Flarion
{

ABCPropertyLoaderFactory::ABCPropertyLoaderFactory(bool registerBuiltIns)
{
    if (registerBuiltIns)
        RegisterBuiltIns();
}

// Destroying the registry member deletes the loaders. The destructor is defined here because the
// header only forward-declares ABCPropertyLoader.
ABCPropertyLoaderFactory::~ABCPropertyLoaderFactory() = default;

void ABCPropertyLoaderFactory::RegisterBuiltIns()
{
    // These come first in the list and Find returns the first match, so a loader added later for
    // one of these type ids stays idle until the built-in one is removed.
    AddLoader(new ABCBoolPropertyLoader);
    AddLoader(new ABCCStringPropertyLoader);
    AddLoader(new ABCFileNamePropertyLoader);
    AddLoader(new ABCFloatPropertyLoader);
    AddLoader(new ABCIntPropertyLoader);
    AddLoader(new ABCBitFlagPropertyLoader);
    AddLoader(new ABCEnumPropertyLoader);
    AddLoader(new ABCColourKeyFramePropertyLoader);
    AddLoader(new ABCFloatKeyFramePropertyLoader);
    AddLoader(new ABCQuaternionKeyFramePropertyLoader);
    AddLoader(new ABCVector2KeyFramePropertyLoader);
    AddLoader(new ABCVector3KeyFramePropertyLoader);
    AddLoader(new ABCVector4KeyFramePropertyLoader);
    AddLoader(new ABCUV2KeyFramePropertyLoader);
    AddLoader(new ABCVector2PropertyLoader);
    AddLoader(new ABCVector3PropertyLoader);
    AddLoader(new ABCQuaternionPropertyLoader);
    AddLoader(new ABCColour4PropertyLoader);
    AddLoader(new ABCRelativeFileNamePropertyLoader);
}

bool ABCPropertyLoaderFactory::AddLoader(ABCPropertyLoader* loader)
{
    return loaders_.Add(loader);
}

bool ABCPropertyLoaderFactory::RemoveLoader(ABCPropertyLoader* loader, bool deleteIt)
{
    return loaders_.Remove(loader, deleteIt);
}

ABCPropertyLoader* ABCPropertyLoaderFactory::Find(int typeId) const
{
    return loaders_.Find(typeId);
}

} // namespace Flarion
