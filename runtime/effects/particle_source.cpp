#include "runtime/effects/particle_source.h"

namespace Flarion
{

// Out of line, so that the type's identity lives in the library once and
// plug-ins and programs agree on it across their modules.
ParticleSource::~ParticleSource() = default;

} // namespace Flarion
