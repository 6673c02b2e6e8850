#include "railixfx/emitter.h"

// The preview simulation has not been written yet: the emitter stands still
// and emits nothing.
void Emitter::Update(float)
{
}

void Emitter::Reset()
{
}
