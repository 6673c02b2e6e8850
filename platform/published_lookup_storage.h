#pragma once

#include "platform/published_lookup.h"

// The storage of a published lookup. Only the one source file that
// instantiates PublishedLookup<Service> includes this (see
// platform/published_lookup.h).
namespace Platform
{

template <class Service>
typename PublishedLookup<Service>::Lookup& PublishedLookup<Service>::Stored()
{
    static Lookup lookup = nullptr;
    return lookup;
}

} // namespace Platform
