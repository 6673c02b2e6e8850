#pragma once

#include "foundation/containers/chunk_list.h"

namespace Flarion
{

// What a property factory has registered and owns, found by property type
// id (T::GetTypeId): the property loaders, or the property writers. The
// first entry of a type id serves it.
template <typename T>
class TypeIdRegistry
{
public:
    using List = ChunkList<T*, 10>;

    TypeIdRegistry() = default;
    // Deletes every entry.
    ~TypeIdRegistry()
    {
        for (T* entry : entries_)
            delete entry;
    }
    TypeIdRegistry(const TypeIdRegistry&) = delete;
    TypeIdRegistry& operator=(const TypeIdRegistry&) = delete;

    // Appends the entry and takes it over; nothing happens for null or for
    // an entry that is already registered. True when it was added.
    bool Add(T* entry)
    {
        if (!entry || entries_.Contains(entry))
            return false;
        entries_.PushBack(entry);
        return true;
    }
    // Takes this very entry out, if it is there, and gives it back to the
    // caller; with deleteIt it is deleted instead, registered or not. True
    // when it was registered.
    bool Remove(T* entry, bool deleteIt)
    {
        const bool registered = entry && entries_.RemoveValue(entry);
        if (deleteIt)
            delete entry;
        return registered;
    }
    // The first entry registered for the type id, or null.
    T* Find(int typeId) const
    {
        for (T* entry : entries_)
            if (entry->GetTypeId() == typeId)
                return entry;
        return nullptr;
    }

    const List& GetEntries() const { return entries_; }

private:
    List entries_;
};

} // namespace Flarion
