/*
 * Keeps one process-wide factory for CreateSource to call, which a scoped object can swap out and
 * back.
 */
#include "platform/gfx/adapter.h"

#include <utility>

namespace Gfx
{

namespace
{

// The static is built on first use, so initialisers of other static objects can already call this.
SourceFactory& Factory()
{
    static SourceFactory factory;
    return factory;
}

} // namespace

void SetSourceFactory(SourceFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<AdapterSource> CreateSource()
{
    const SourceFactory& factory = Factory();
    return factory ? factory() : nullptr;
}

ScopedSourceFactory::ScopedSourceFactory(SourceFactory factory) : previous_(std::move(Factory()))
{
    Factory() = std::move(factory);
}

ScopedSourceFactory::~ScopedSourceFactory()
{
    Factory() = std::move(previous_);
}

} // namespace Gfx
