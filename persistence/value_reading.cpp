/*
 * Reads a list of floats and rejects it whole if one is not finite.
 */
#include "persistence/value_reading.h"

#include <cmath>

#include "persistence/blocktext/reader.h"

namespace Flarion
{

bool AllFinite(const float* values, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

bool ReadFiniteFloats(ABlockCreator::Reader& reader, std::string_view key, float* values, int n)
{
    // The finite check comes second, so values from a failed read are not examined.
    return reader.ReadFloats(key, values, n) && AllFinite(values, n);
}

} // namespace Flarion
