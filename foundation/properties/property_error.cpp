/*
 * Formats printf-style failure messages into a record that the caller owns and passes down.
 */
#include "foundation/properties/property_error.h"

#include <cstdarg>

#include "foundation/properties/property.h"
#include "platform/format.h"

namespace PLib
{

// Leaves `property` and `owner` as an earlier RecordFor set them.
void PropertyError::Record(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    message = CString(Platform::FormatV(format, args));
    va_end(args);
    failed = true;
}

void PropertyError::RecordFor(const Property& about, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    message = CString(Platform::FormatV(format, args));
    va_end(args);
    failed = true;
    // Only the address is kept, so the property must outlive its use here.
    property = &about;
    owner = about.GetOwner();
}

void PropertyError::Clear()
{
    *this = PropertyError();
}

} // namespace PLib
