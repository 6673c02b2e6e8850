#pragma once

#include "platform/export.h"
#include "platform/published_lookup.h"

namespace Flarion
{

class ABCPropertyLoaderFactory;
class ABCPropertyWriterFactory;
class D3D;
class LoadMessageView;

// What loading and saving documents use of the library facade, which sits
// above them. The facade implements this and hands down how to find the one
// published as flarxAPI; while none is published there are no services, and
// loading and saving do without them (and fail for want of loaders and
// writers).
class FLARX_API DocumentServices : public Platform::PublishedLookup<DocumentServices>
{
public:
    // The encodings of every property type, built-in and from plug-ins.
    virtual ABCPropertyLoaderFactory* GetPropertyLoaders() = 0;
    virtual ABCPropertyWriterFactory* GetPropertyWriters() = 0;
    // The device effects read from a document are initialised with.
    virtual D3D* GetEffectDevice() = 0;
    // Where the messages of a load are shown when the load has no view of
    // its own; null when nobody shows them.
    virtual LoadMessageView* GetLoadMessageView() = 0;

protected:
    DocumentServices() = default;
    virtual ~DocumentServices() = default;
};

} // namespace Flarion
