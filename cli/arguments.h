#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The values of the command line, each read from its text and checked. A
// reader answers false with the reason in `error`, worded to follow the
// option's name ("--dt: ...").
namespace Cli
{

// The largest picture `--size` accepts, in each direction.
inline constexpr int kMaxPictureSide = 8192;
// The longest time step `--dt` accepts, in seconds.
inline constexpr float kMaxTimeStep = 3600.0f;
// The longest run `--seconds` accepts.
inline constexpr float kMaxBenchSeconds = 3600.0f;

struct PictureSize
{
    int width = 0;
    int height = 0;
};

// A whole number from 0 to 4294967295.
bool ReadSeed(std::string_view text, uint32_t& seed, std::string& error);
// A whole number from 0 to 2147483647.
bool ReadSteps(std::string_view text, int& steps, std::string& error);
// A finite number of seconds from 0 to kMaxTimeStep.
bool ReadTimeStep(std::string_view text, float& seconds, std::string& error);
// A finite number of seconds above 0, at most kMaxBenchSeconds.
bool ReadBenchSeconds(std::string_view text, float& seconds, std::string& error);
// "WIDTHxHEIGHT", each from 1 to kMaxPictureSide.
bool ReadPictureSize(std::string_view text, PictureSize& size, std::string& error);
// "PLUGIN:TYPE", both non-empty; split at the first colon.
bool ReadEffectName(std::string_view text, std::string& plugin, std::string& type,
                    std::string& error);

} // namespace Cli
