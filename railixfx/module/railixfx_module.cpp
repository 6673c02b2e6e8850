// The plug-in's entry points arrive with the effect factory; until then the
// module only carries its version, and the factory skips it.
#include "flarions_version.h"
#include "platform/export.h"

extern "C" FLARIONS_EXPORT const char* RailixFxVersion()
{
    return FLARIONS_VERSION;
}
