#pragma once

#include "foundation/math/colour.h"
#include "platform/export.h"
#include "platform/published_lookup.h"

// The graph colours of the editor options, which belong to the library
// facade above the graph editors. The options implement this (the name is
// their own accessor) and the facade hands them down: Published answers the
// options of the facade the program has published as flarxAPI, and null
// while there is none; the graphs then take the options' default colours.
class FLARX_API GraphOptions : public Platform::PublishedLookup<const GraphOptions>
{
public:
    static constexpr int kGraphColourCount = 8;

    // Graph colour `index` (0 … 7).
    virtual Colour GetGraphColour(int index) const = 0;

    // The colours the options start with: red, green, blue, black, cyan,
    // magenta, yellow, grey.
    static Colour DefaultGraphColour(int index);
    // Graph colour `index` of the published options (the default without
    // them) as the graph control takes it: 0x00BBGGRR.
    static unsigned long GraphColourRef(int index);

protected:
    GraphOptions() = default;
    virtual ~GraphOptions() = default;
};
