#pragma once

#include "foundation/containers/chunk_list.h"
#include "persistence/document/type_id_registry.h"
#include "platform/export.h"

namespace ABlockCreator
{
class Writer;
}

namespace PLib
{
class Property;
}

namespace Flarion
{

class ABCPropertyWriter;
class ABCSave;

// The property writers of the document saver, by type id. The facade owns
// one and hands it to plug-ins, which register writers for property types of
// their own. The factory owns what is registered.
class FLARX_API ABCPropertyWriterFactory
{
public:
    // With registerBuiltIns, the writers of every built-in property type in
    // the order: bit flags, bool, string, enumeration, file name, float,
    // int, the colour, float, quaternion, Vector2, Vector3, Vector4 and UV
    // tracks, Vector2, Vector3, quaternion, colour, relative file name.
    explicit ABCPropertyWriterFactory(bool registerBuiltIns = true);
    // Deletes every registered writer.
    ~ABCPropertyWriterFactory();

    ABCPropertyWriterFactory(const ABCPropertyWriterFactory&) = delete;
    ABCPropertyWriterFactory& operator=(const ABCPropertyWriterFactory&) = delete;

    // Appends the writer and takes it over; nothing happens for null or for
    // a writer that is already registered. True when it was added.
    bool AddWriter(ABCPropertyWriter* writer);
    // Takes this very writer out of the list, if it is there, and gives it
    // back to the caller; with deleteIt it is deleted instead, registered or
    // not. True when it was registered.
    bool RemoveWriter(ABCPropertyWriter* writer, bool deleteIt);
    // The first writer registered for the type id, or null.
    ABCPropertyWriter* Find(int typeId) const;
    // The property's value through the writer of its type; false when there
    // is none (nothing is written) or the writer fails.
    bool Write(ABlockCreator::Writer& writer, const PLib::Property* property, ABCSave& save) const;

    const ChunkList<ABCPropertyWriter*, 10>& GetWriters() const { return writers_.GetEntries(); }

private:
    void RegisterBuiltIns();

    TypeIdRegistry<ABCPropertyWriter> writers_;
};

} // namespace Flarion
