#pragma once

#include "foundation/math/colour.h"
#include "platform/export.h"
#include "platform/published_lookup.h"

namespace Flarion
{

// The grid settings of the editor options, which belong to the library
// facade above the grid. The options implement this (the names are their
// own accessors) and the facade hands them down: Published answers the
// options of the facade the program has published as flarxAPI, and null
// while there is none; the grid then keeps its own spacing and colour and
// shows itself.
class FLARX_API GridOptions : public Platform::PublishedLookup<const GridOptions>
{
public:
    virtual bool IsGridVisible() const = 0;
    // Metres between lines.
    virtual float GetGridSpacing() const = 0;
    virtual Colour GetGridColour() const = 0;

protected:
    GridOptions() = default;
    virtual ~GridOptions() = default;
};

} // namespace Flarion
