/*
 * Keeps a list of property writers, finds one by type id, and can write a property through the
 * writer it finds. Adding, removing and finding pass straight to the registry member; Write builds
 * on Find and leaves the output itself to the writer found.
 */
#include "persistence/document/abc_property_writer_factory.h"

#include "foundation/properties/property.h"
#include "persistence/document/relative_file_name_property_writer.h"
#include "persistence/properties/abc_property_writer.h"
#include "persistence/properties/key_frame_property_writers.h"
#include "persistence/properties/scalar_property_writers.h"
#include "persistence/properties/vector_property_writers.h"

namespace Flarion
{

ABCPropertyWriterFactory::ABCPropertyWriterFactory(bool registerBuiltIns)
{
    if (registerBuiltIns)
        RegisterBuiltIns();
}

// Destroying the registry member deletes the writers; the header only forward-declares
// ABCPropertyWriter, so the destructor is defined here.
ABCPropertyWriterFactory::~ABCPropertyWriterFactory() = default;

void ABCPropertyWriterFactory::RegisterBuiltIns()
{
    // Built-in writers take the front of the list, so one added later for the same type id is not
    // found until the built-in one is removed.
    AddWriter(new ABCBitFlagPropertyWriter);
    AddWriter(new ABCBoolPropertyWriter);
    AddWriter(new ABCCStringPropertyWriter);
    AddWriter(new ABCEnumPropertyWriter);
    AddWriter(new ABCFileNamePropertyWriter);
    AddWriter(new ABCFloatPropertyWriter);
    AddWriter(new ABCIntPropertyWriter);
    AddWriter(new ABCColourKeyFramePropertyWriter);
    AddWriter(new ABCFloatKeyFramePropertyWriter);
    AddWriter(new ABCQuaternionKeyFramePropertyWriter);
    AddWriter(new ABCVector2KeyFramePropertyWriter);
    AddWriter(new ABCVector3KeyFramePropertyWriter);
    AddWriter(new ABCVector4KeyFramePropertyWriter);
    AddWriter(new ABCUV2KeyFramePropertyWriter);
    AddWriter(new ABCVector2PropertyWriter);
    AddWriter(new ABCVector3PropertyWriter);
    AddWriter(new ABCQuaternionPropertyWriter);
    AddWriter(new ABCColour4PropertyWriter);
    AddWriter(new ABCRelativeFileNamePropertyWriter);
}

bool ABCPropertyWriterFactory::AddWriter(ABCPropertyWriter* writer)
{
    return writers_.Add(writer);
}

bool ABCPropertyWriterFactory::RemoveWriter(ABCPropertyWriter* writer, bool deleteIt)
{
    return writers_.Remove(writer, deleteIt);
}

ABCPropertyWriter* ABCPropertyWriterFactory::Find(int typeId) const
{
    return writers_.Find(typeId);
}

bool ABCPropertyWriterFactory::Write(ABlockCreator::Writer& writer, const PLib::Property* property,
                                     ABCSave& save) const
{
    if (!property)
        return false;
    ABCPropertyWriter* found = Find(property->GetTypeId());
    // A type without a writer gives false here, whereas ABCSave::SaveProperty calls Find itself
    // and accepts such a type with an empty block.
    return found && found->Write(writer, property, save);
}

} // namespace Flarion
