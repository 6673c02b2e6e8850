#pragma once

namespace Flarion
{
class ABCPropertyLoaderFactory;
class ABCPropertyWriterFactory;
} // namespace Flarion

namespace PLib
{
class PropertyEditorFactoryDB;
} // namespace PLib

class ABCKUIDPropertyLoader;
class ABCKUIDPropertyWriter;
class PropertyKUIDEditorFactory;

// What the plug-in teaches the host about its KUID property type while it
// is loaded: the document loader and writer in the facade's factories, and
// the property list's editor in the facade's editor registry. The plug-in
// keeps one of these for the process.
class KUIDSupport
{
public:
    // Where the facade keeps the three kinds of object; any may be null.
    struct Host
    {
        Flarion::ABCPropertyLoaderFactory* loaders = nullptr;
        Flarion::ABCPropertyWriterFactory* writers = nullptr;
        PLib::PropertyEditorFactoryDB* editors = nullptr;
    };

    KUIDSupport() = default;
    KUIDSupport(const KUIDSupport&) = delete;
    KUIDSupport& operator=(const KUIDSupport&) = delete;

    // Creates the loader, the writer and the editor factory and registers
    // each with its place in the host, for each place there is; the host
    // owns them from then on. An editor factory whose name the registry
    // holds already is deleted again. A second call registers the same
    // objects again, which a host that holds them already ignores.
    void Register(const Host& host);
    // Takes the three out of the host and deletes them. Either way they are
    // forgotten: where the host has no place (the facade has gone), they
    // went with the places that held them.
    void Remove(const Host& host);

    const ABCKUIDPropertyLoader* GetLoader() const { return loader_; }
    const ABCKUIDPropertyWriter* GetWriter() const { return writer_; }
    const PropertyKUIDEditorFactory* GetEditorFactory() const { return editorFactory_; }

private:
    ABCKUIDPropertyLoader* loader_ = nullptr;
    ABCKUIDPropertyWriter* writer_ = nullptr;
    PropertyKUIDEditorFactory* editorFactory_ = nullptr;
};
