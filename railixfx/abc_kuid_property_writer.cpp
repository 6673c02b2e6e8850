/*
 * Saves a KUID property as three integers under the type name that the loader also uses as its
 * tag.
 */
#include "railixfx/abc_kuid_property_writer.h"

#include "foundation/properties/property.h"
#include "persistence/blocktext/writer.h"
#include "railixfx/property_kuid.h"

ABCKUIDPropertyWriter::ABCKUIDPropertyWriter() : ABCPropertyWriter(PropertyKUID::kTypeId)
{
}

void ABCKUIDPropertyWriter::GetTagName(CString& tag) const
{
    tag = PropertyKUID::kTypeName;
}

bool ABCKUIDPropertyWriter::Write(ABlockCreator::Writer& writer, const PLib::Property* property,
                                  Flarion::ABCSave&)
{
    if (!Serves(property))
        return false;
    // The untyped data is read as a KUID, which holds only for properties of this type, so the
    // Serves check must come first.
    const KUID& value = *static_cast<const KUID*>(property->GetData());
    const int numbers[3] = {value.userId, value.contentId, value.revision};
    CString tag;
    GetTagName(tag);
    return writer.WriteInts(tag, numbers, 3);
}
