// The readers of the game's content files: a texture's config.txt, a texture
// description and the config form of a KUID, each given the whole input.
// A description's image name is part of the line it came from, and a parsed
// KUID written back and parsed again gives the same numbers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/cstring.h"
#include "railixfx/kuid.h"
#include "railixfx/texture_config.h"
#include "railixfx/texture_description.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    TextureConfig config;
    const TextureConfigResult result = ParseTextureConfig(text, config);
    Check(result != TextureConfigResult::CannotOpen);

    std::string name;
    if (FindPrimaryName(text, name))
    {
        Check(!name.empty());
        Check(text.find(name) != std::string_view::npos);
    }

    KUID kuid;
    if (ParseConfigKUID(text, kuid))
    {
        const CString again = "<KUID:" + FormatKUID(kuid) + ">";
        KUID reread{1, 2, 3};
        Check(ParseConfigKUID(again, reread));
        Check(reread == kuid);
    }
    return 0;
}
