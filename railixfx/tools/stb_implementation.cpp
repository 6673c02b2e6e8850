// The image writer and noise of the stb headers, compiled once for the
// texture program. Third-party code: built without our warnings.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>
