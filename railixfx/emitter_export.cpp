#include "railixfx/emitter.h"

// Writing the effect record has not been written yet: nothing is written,
// and the export counts as failed.
bool Emitter::WriteExport(std::FILE*, Flarion::ExportErrors&)
{
    return false;
}
