/*
 * Finds a graph's colour by index, in the published options when there are some and in a fixed
 * table otherwise, and converts it to the form the graph control takes.
 */
#include "graph/graph_options.h"

#include "editors/colour_ref.h"
#include "platform/published_lookup_storage.h"

// The one lookup of the graphs' options, kept in the library.
template class Platform::PublishedLookup<const GraphOptions>;

namespace
{

constexpr Colour kDefaults[GraphOptions::kGraphColourCount] = {
    Colour(0xFFFF0000u), Colour(0xFF00FF00u), Colour(0xFF0000FFu), Colour(0xFF000000u),
    Colour(0xFF00FFFFu), Colour(0xFFFF00FFu), Colour(0xFFFFFF00u), Colour(0xFF808080u),
};

} // namespace

Colour GraphOptions::DefaultGraphColour(int index)
{
    // An index outside the table gives black. Published options receive the index unchecked.
    return index >= 0 && index < kGraphColourCount ? kDefaults[index] : Colour::Black;
}

unsigned long GraphOptions::GraphColourRef(int index)
{
    const GraphOptions* options = Published();
    const Colour c = options ? options->GetGraphColour(index) : DefaultGraphColour(index);
    return ToColourRef(c);
}
