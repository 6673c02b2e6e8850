#pragma once

#include "platform/cstring.h"
#include "platform/export.h"

namespace ABlockCreator
{
class OutputStream;
class Writer;
} // namespace ABlockCreator

namespace PLib
{
class Property;
class PropertyGroup;
class PropertyOwner;
} // namespace PLib

namespace Flarion
{

class ABCPropertyWriterFactory;
class FlarionFx;
class FlarionSystem;
class Material;
struct CameraData;

// Writes an effect system as a .flarion document: the camera, the system's
// properties, and every effect with its plug-in, type, properties, material
// and further property owners, each property through the writer of its type.
//
// The property writers read the document path while a save runs (relative
// file names are stored relative to the document's folder).
class FLARX_API ABCSave
{
public:
    // The factory is not owned; without one the saver takes the facade's on
    // first use.
    explicit ABCSave(ABCPropertyWriterFactory* writerFactory = nullptr);
    virtual ~ABCSave();

    ABCSave(const ABCSave&) = delete;
    ABCSave& operator=(const ABCSave&) = delete;

    // Writes the document to `fileName`. The text goes into a new file in the
    // same folder, which takes the place of `fileName` only once all of it
    // is written and on disk: on any failure (a folder that cannot be
    // written to, a full disk, a value that cannot be written, no writers)
    // the old file stays as it was, and the result is false with GetError
    // naming the file. `camera` may be null (no camera is stored).
    bool Save(const CString& fileName, const FlarionSystem* system, const CameraData* camera);
    // Writes the document into `stream` for a document that will live at
    // `documentPath`. False when the writers are missing or anything could
    // not be written; the stream is closed either way.
    bool Save(ABlockCreator::OutputStream& stream, const CString& documentPath,
              const FlarionSystem* system, const CameraData* camera);

    // The steps of Save, for other writers to reuse. Each writes at the
    // writer's current place and is false when anything could not be
    // written.
    bool SaveCameraData(ABlockCreator::Writer& writer, const CameraData& camera);
    bool SaveFlarion(ABlockCreator::Writer& writer, const FlarionFx& fx);
    bool SaveMaterial(ABlockCreator::Writer& writer, const Material& material);
    // A block `tag "name"` holding the owner's property groups.
    bool SavePropertyOwner(ABlockCreator::Writer& writer, const PLib::PropertyOwner& owner,
                           const char* tag);
    // Every group of the owner, in order.
    bool SaveProperties(ABlockCreator::Writer& writer, const PLib::PropertyOwner& owner);
    bool SavePropertyGroup(ABlockCreator::Writer& writer, const PLib::PropertyGroup& group);
    // A property whose type has no writer leaves an empty block, and that is
    // no failure.
    bool SaveProperty(ABlockCreator::Writer& writer, const PLib::Property& property);

    // Why the last Save failed; empty after a save that succeeded.
    const CString& GetError() const { return error_; }

    // The document being written; empty outside a save.
    const CString& GetDocumentPath() const { return documentPath_; }
    void SetDocumentPath(const CString& path) { documentPath_ = path; }

    ABCPropertyWriterFactory* GetWriterFactory() const { return writerFactory_; }
    void SetWriterFactory(ABCPropertyWriterFactory* factory) { writerFactory_ = factory; }

private:
    bool WriteDocument(ABlockCreator::Writer& writer, const FlarionSystem* system,
                       const CameraData* camera);
    void Fail(const CString& fileName);

    CString documentPath_;
    ABCPropertyWriterFactory* writerFactory_;
    CString error_;
    // What could not be written, when it was a value.
    CString detail_;
};

} // namespace Flarion
