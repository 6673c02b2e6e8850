/*
 * Gives the version as a C string under an unmangled name.
 */
#include "flarions_version.h"
#include "platform/export.h"

extern "C" FLARX_API const char* FlarxVersion()
{
    return FLARIONS_VERSION;
}
