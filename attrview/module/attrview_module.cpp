/*
 * Exports the library's version string under an unmangled C name.
 */
#include "flarions_version.h"
#include "platform/export.h"

extern "C" ATTRVIEW_API const char* AttrviewVersion()
{
    return FLARIONS_VERSION;
}
