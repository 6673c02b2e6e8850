#pragma once

#include "foundation/containers/chunk_list.h"
#include "persistence/document/type_id_registry.h"
#include "platform/export.h"

namespace Flarion
{

class ABCPropertyLoader;

// The property loaders of the document reader, by type id. The facade owns
// one and hands it to plug-ins, which register loaders for property types of
// their own. The factory owns what is registered.
class FLARX_API ABCPropertyLoaderFactory
{
public:
    // With registerBuiltIns, the loaders of every built-in property type in
    // the order: bool, string, file name, float, int, bit flags,
    // enumeration, the colour, float, quaternion, Vector2, Vector3, Vector4
    // and UV tracks, Vector2, Vector3, quaternion, colour, relative file
    // name.
    explicit ABCPropertyLoaderFactory(bool registerBuiltIns = true);
    // Deletes every registered loader.
    ~ABCPropertyLoaderFactory();

    ABCPropertyLoaderFactory(const ABCPropertyLoaderFactory&) = delete;
    ABCPropertyLoaderFactory& operator=(const ABCPropertyLoaderFactory&) = delete;

    // Appends the loader and takes it over; nothing happens for null or for
    // a loader that is already registered. True when it was added.
    bool AddLoader(ABCPropertyLoader* loader);
    // Takes this very loader out of the list, if it is there, and gives it
    // back to the caller; with deleteIt it is deleted instead, registered or
    // not. True when it was registered.
    bool RemoveLoader(ABCPropertyLoader* loader, bool deleteIt);
    // The first loader registered for the type id, or null. A second loader
    // for a type id that is already served is therefore not used until the
    // first is removed.
    ABCPropertyLoader* Find(int typeId) const;

    const ChunkList<ABCPropertyLoader*, 10>& GetLoaders() const { return loaders_.GetEntries(); }

private:
    void RegisterBuiltIns();

    TypeIdRegistry<ABCPropertyLoader> loaders_;
};

} // namespace Flarion
