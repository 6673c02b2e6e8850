// The plug-in's entry points (declared in runtime/plugin_api.h) arrive with
// the emitter effect; until then the module only carries its version, and
// the factory skips it.
#include "flarions_version.h"
#include "platform/export.h"
#include "runtime/plugin_api.h"

extern "C" FLARIONS_EXPORT const char* RailixFxVersion()
{
    return FLARIONS_VERSION;
}
