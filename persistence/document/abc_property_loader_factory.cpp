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

ABCPropertyLoaderFactory::~ABCPropertyLoaderFactory()
{
    for (ABCPropertyLoader* loader : loaders_)
        delete loader;
}

void ABCPropertyLoaderFactory::RegisterBuiltIns()
{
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
    if (!loader || loaders_.Contains(loader))
        return false;
    loaders_.PushBack(loader);
    return true;
}

bool ABCPropertyLoaderFactory::RemoveLoader(ABCPropertyLoader* loader, bool deleteIt)
{
    const bool registered = loader && loaders_.RemoveValue(loader);
    if (deleteIt)
        delete loader;
    return registered;
}

ABCPropertyLoader* ABCPropertyLoaderFactory::Find(int typeId) const
{
    for (ABCPropertyLoader* loader : loaders_)
        if (loader->GetTypeId() == typeId)
            return loader;
    return nullptr;
}

} // namespace Flarion
