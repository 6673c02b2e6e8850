#pragma once

namespace Flarion
{
class ABCPropertyLoaderFactory;
class ABCPropertyWriterFactory;
} // namespace Flarion

class ABCKUIDPropertyLoader;
class ABCKUIDPropertyWriter;

// What the plug-in teaches the host about its KUID property type: the
// document loader and writer, registered in the facade's factories while
// the plug-in is loaded. The plug-in keeps one of these for the process.
class KUIDSupport
{
public:
    KUIDSupport() = default;
    KUIDSupport(const KUIDSupport&) = delete;
    KUIDSupport& operator=(const KUIDSupport&) = delete;

    // Creates the loader and adds it to `loaders`, and the writer to
    // `writers`, for each factory that is given (null: none). The factories
    // own them from then on. A second call adds the same objects again,
    // which a factory that holds them already ignores.
    void Register(Flarion::ABCPropertyLoaderFactory* loaders,
                  Flarion::ABCPropertyWriterFactory* writers);
    // Takes the loader and the writer out of the factories that are given
    // and deletes them. Either way they are forgotten: without factories
    // (the facade has gone) they went with the factories that held them.
    void Remove(Flarion::ABCPropertyLoaderFactory* loaders,
                Flarion::ABCPropertyWriterFactory* writers);

    const ABCKUIDPropertyLoader* GetLoader() const { return loader_; }
    const ABCKUIDPropertyWriter* GetWriter() const { return writer_; }

private:
    ABCKUIDPropertyLoader* loader_ = nullptr;
    ABCKUIDPropertyWriter* writer_ = nullptr;
};
