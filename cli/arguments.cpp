/*
 * Turns the text of command-line values into checked numbers, picture sizes and effect names. The
 * public readers for single numbers hand their limits to shared helpers, which demand that the
 * whole text parses before they compare it with a range. A public reader writes its result only
 * when it accepts the text and its error only when it refuses, so a caller's earlier value
 * survives a bad text.
 */
#include "cli/arguments.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Cli
{

namespace
{

// "'text' " followed by the rest of a message, appended to a reserved string:
// `"'" + std::string(text)` made GCC 12 warn falsely (-Wrestrict) at -O3.
std::string Refusal(std::string_view text, std::string_view rest)
{
    std::string message;
    message.reserve(text.size() + rest.size() + 3);
    message.append(1, '\'').append(text).append("' ").append(rest);
    return message;
}

// The whole text as one number of that type, nothing before or after it.
template <typename T>
bool ReadWhole(std::string_view text, T& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars takes no leading plus sign, so one is stepped over: "+5" reads as 5, while
    // "++5" fails.
    if (first != last && *first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    // Comparing `end` with `last` refuses trailing characters: "12x" parses as 12 but stops at the
    // x.
    return !text.empty() && ec == std::errc() && end == last;
}

bool ReadWholeNumber(std::string_view text, int64_t low, int64_t high, int64_t& value,
                     std::string& error)
{
    // A number that parses but is out of range has already been stored in `value`, so callers must
    // pass a local and copy it on success, as ReadCount does.
    if (!ReadWhole(text, value) || value < low || value > high)
    {
        error = Refusal(text, "is not a whole number from " + std::to_string(low) + " to " +
                                  std::to_string(high));
        return false;
    }
    return true;
}

// A whole number from 0 to the largest T.
template <typename T>
bool ReadCount(std::string_view text, T& count, std::string& error)
{
    // Reading in 64 bits lets 4294967296 be seen as too large for a uint32_t instead of wrapping
    // to 0; after the range check the cast loses nothing.
    int64_t value = 0;
    if (!ReadWholeNumber(text, 0, std::numeric_limits<T>::max(), value, error))
        return false;
    count = static_cast<T>(value);
    return true;
}

// A finite number of seconds up to `most`, from 0 or (without `zero`) above.
bool ReadSeconds(std::string_view text, bool zero, float most, float& seconds, std::string& error)
{
    float value = 0.0f;
    // std::from_chars also reads "inf" and "nan". A NaN would pass every comparison here, since
    // each is false for it, so std::isfinite has to refuse it.
    if (!ReadWhole(text, value) || !std::isfinite(value) || value < 0.0f ||
        (!zero && value == 0.0f) || value > most)
    {
        // The cast prints 3600 rather than 3600.000000; a limit with a fraction would lose it in
        // the message.
        error = Refusal(text, std::string("is not a number of seconds ") +
                                  (zero ? "from 0 to " : "above 0 and up to ") +
                                  std::to_string(static_cast<int>(most)));
        return false;
    }
    seconds = value;
    return true;
}

} // namespace

bool ReadSeed(std::string_view text, uint32_t& seed, std::string& error)
{
    return ReadCount(text, seed, error);
}

bool ReadSteps(std::string_view text, int& steps, std::string& error)
{
    return ReadCount(text, steps, error);
}

bool ReadTimeStep(std::string_view text, float& seconds, std::string& error)
{
    return ReadSeconds(text, true, kMaxTimeStep, seconds, error);
}

bool ReadBenchSeconds(std::string_view text, float& seconds, std::string& error)
{
    return ReadSeconds(text, false, kMaxBenchSeconds, seconds, error);
}

bool ReadPictureSize(std::string_view text, PictureSize& size, std::string& error)
{
    // Splits at the first x: "640x480" gives 640 and 480. "640x" leaves an empty height and
    // "640x480x2" leaves "480x2", both of which ReadWhole refuses.
    const size_t x = text.find('x');
    int64_t width = 0;
    int64_t height = 0;
    if (x == std::string_view::npos || !ReadWhole(text.substr(0, x), width) ||
        !ReadWhole(text.substr(x + 1), height) || width < 1 || height < 1 ||
        width > kMaxPictureSide || height > kMaxPictureSide)
    {
        error = Refusal(text, "is not WIDTHxHEIGHT with each side from 1 to " +
                                  std::to_string(kMaxPictureSide) + " pixels");
        return false;
    }
    size.width = static_cast<int>(width);
    size.height = static_cast<int>(height);
    return true;
}

bool ReadEffectName(std::string_view text, std::string& plugin, std::string& type,
                    std::string& error)
{
    // Later colons stay in the type, so "A:B:C" gives the plug-in "A" and the type "B:C".
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size())
    {
        error = Refusal(text, "is not PLUGIN:TYPE (for example \"Railix Fx:Emitter\")");
        return false;
    }
    plugin = std::string(text.substr(0, colon));
    type = std::string(text.substr(colon + 1));
    return true;
}

} // namespace Cli
