// The plug-in library. Its entry points (runtime/plugin_api.h) are defined in
// the component's objects, which the library takes whole; this file adds the
// version the build was made from.
#include "flarions_version.h"
#include "platform/export.h"

extern "C" FLARIONS_EXPORT const char* RailixFxVersion()
{
    return FLARIONS_VERSION;
}
