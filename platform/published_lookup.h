#pragma once

#include "platform/export.h"

namespace Platform
{

// How a lower layer finds a service that a higher one publishes: the higher
// layer hands down a function that answers the published service, or null
// while there is none. A service interface derives from
// PublishedLookup<Service> (PublishedLookup<const Service> for read-only
// settings) and so has
//   Service::Published()            the published service, or null;
//   Service::SetPublishedLookup(f)  how to find it (null: nothing published).
//
// The lookup is kept once, in the library that declares the service, so
// plug-ins and programs linked to that library ask the same lookup as the
// library itself. The one source file of the service's component that
// includes platform/published_lookup_storage.h instantiates it there
// (`template class Platform::PublishedLookup<Service>;`); no other file may.
template <class Service>
class FLARIONS_EXPORT PublishedLookup
{
public:
    using Lookup = Service* (*)();

    // The published service, or null.
    static Service* Published()
    {
        const Lookup lookup = Stored();
        return lookup ? lookup() : nullptr;
    }
    // Set by the publisher: how to find the published service.
    static void SetPublishedLookup(Lookup lookup) { Stored() = lookup; }

protected:
    PublishedLookup() = default;
    ~PublishedLookup() = default;

private:
    // Defined in platform/published_lookup_storage.h, instantiated once.
    static Lookup& Stored();
};

} // namespace Platform
