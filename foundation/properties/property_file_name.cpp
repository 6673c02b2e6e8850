/*
 * Adds a dialog filter to a text property; value handling and stream form stay those of
 * PropertyCString.
 */
#include "foundation/properties/property_file_name.h"

namespace PLib
{

PropertyFileName::PropertyFileName(const CString& name, CString* value, uint32_t flags,
                                   const CString& filter)
    : PropertyCString(name, value, flags, PropertyTypeIds::FileName, "FileName"), filter_(filter)
{
}

} // namespace PLib
