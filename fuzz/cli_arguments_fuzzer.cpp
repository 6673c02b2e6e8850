// The readers of flarions-cli's option values on any text: they answer
// without crashing, and what they accept is within the limits they state.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/arguments.h"

// Each reader gets the whole input as one option value. Its result is checked only when it returns
// true, so what a refused text leaves in the variable does not matter.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;

    // Any uint32_t is a valid seed, so this call is only run for crashes.
    uint32_t seed = 0;
    Cli::ReadSeed(text, seed, error);
    int steps = 0;
    if (Cli::ReadSteps(text, steps, error) && steps < 0)
        std::abort();
    float seconds = 0.0f;
    // Zero is an allowed time step, while the bench seconds below must be greater than zero.
    if (Cli::ReadTimeStep(text, seconds, error) &&
        !(std::isfinite(seconds) && seconds >= 0.0f && seconds <= Cli::kMaxTimeStep))
        std::abort();
    if (Cli::ReadBenchSeconds(text, seconds, error) &&
        !(std::isfinite(seconds) && seconds > 0.0f && seconds <= Cli::kMaxBenchSeconds))
        std::abort();
    Cli::PictureSize picture;
    if (Cli::ReadPictureSize(text, picture, error) &&
        (picture.width < 1 || picture.height < 1 || picture.width > Cli::kMaxPictureSide ||
         picture.height > Cli::kMaxPictureSide))
        std::abort();
    std::string plugin;
    std::string type;
    // The two names must cover all but one character: a text of 6 can split into 2 and 3.
    if (Cli::ReadEffectName(text, plugin, type, error) &&
        (plugin.empty() || type.empty() || plugin.size() + type.size() + 1 != text.size()))
        std::abort();
    return 0;
}
