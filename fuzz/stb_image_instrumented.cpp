// The decoder compiled into the fuzz target, so that the fuzzer sees its
// branches and not only ours. The same header the shared library is built
// from; its definitions take precedence over the library's.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
