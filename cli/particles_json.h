#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Flarion
{
class FlarionSystem;
}

namespace Cli
{

// JSON whose numbers are single-precision floats, written with as many
// digits as read back to the same float (9 at most), and whose objects keep
// their keys in the order written.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

// Every effect of the system in its order, as
//   {"effects":[{"name":…,"plugin":…,"type":…,"particles":[…]}, …]}
// with each live particle, oldest first, as
//   {"position":[x,y,z],"velocity":[x,y,z],"age":a,"inverseLife":il,
//    "lifeFraction":lf,"minSize":…,"maxSize":…,"angle":…,"spin":…,
//    "flipV":bool}.
// Effects without particles have an empty list.
Json ParticlesJson(const Flarion::FlarionSystem& system);

// The same as text. Bytes of names that are not UTF-8 become U+FFFD.
std::string ParticlesJsonText(const Flarion::FlarionSystem& system);

} // namespace Cli
