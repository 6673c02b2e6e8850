#pragma once

#include "platform/cstring.h"
#include "platform/export.h"

namespace Flarion
{

class ABCPropertyWriterFactory;

// Writes an effect system as a .flarion document. What is declared here is
// what the property writers work with while a document is written: the path
// of the document (relative file names are stored relative to its folder)
// and the writer factory the properties' writers come from.
class FLARX_API ABCSave
{
public:
    // The factory is not owned; without one the saver takes the facade's
    // when it needs one.
    explicit ABCSave(ABCPropertyWriterFactory* writerFactory = nullptr);
    virtual ~ABCSave();

    ABCSave(const ABCSave&) = delete;
    ABCSave& operator=(const ABCSave&) = delete;

    // The document being written; empty outside a save.
    const CString& GetDocumentPath() const { return documentPath_; }
    void SetDocumentPath(const CString& path) { documentPath_ = path; }

    ABCPropertyWriterFactory* GetWriterFactory() const { return writerFactory_; }
    void SetWriterFactory(ABCPropertyWriterFactory* factory) { writerFactory_ = factory; }

private:
    CString documentPath_;
    ABCPropertyWriterFactory* writerFactory_;
};

} // namespace Flarion
