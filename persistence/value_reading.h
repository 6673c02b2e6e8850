#pragma once

#include <string_view>

namespace ABlockCreator
{
class Reader;
}

namespace Flarion
{

// Reading numbers for the property loaders. A value that does not come back
// finite ("nan", "inf", or beyond the float range) would poison whatever
// computes with it, so it counts as unreadable, like a missing one.

// Whether every value of the list is finite.
bool AllFinite(const float* values, int n);

// Find (key) without wrap, then n floats; true only when all n were read and
// are finite.
bool ReadFiniteFloats(ABlockCreator::Reader& reader, std::string_view key, float* values, int n);

} // namespace Flarion
