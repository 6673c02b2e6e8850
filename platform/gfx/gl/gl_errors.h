#pragma once

#include <GL/gl.h>

namespace Gfx
{

// Forgets the errors GL has noted so far, so that the next glGetError
// answers for the calls made after this one: whoever shares the context
// may have left some behind.
inline void ClearGlErrors()
{
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

} // namespace Gfx
