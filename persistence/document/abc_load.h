#pragma once

#include "foundation/containers/chunk_list.h"
#include "platform/cstring.h"
#include "platform/export.h"

namespace Flarion
{

class ABCPropertyLoaderFactory;

// Reads a .flarion document back into an effect system. What is declared
// here is what the property loaders work with while a document is read: the
// path of the document (relative file names are resolved against its
// folder), the loader factory the properties' loaders come from, and the
// messages a load collects for the user.
class FLARX_API ABCLoad
{
public:
    enum ErrorLevel
    {
        Warning = 0,
        Error = 1,
        FatalError = 2,
    };

    struct Message
    {
        ErrorLevel level = Warning;
        CString text;
    };

    // The factory is not owned; without one the loader takes the facade's
    // when it needs one.
    explicit ABCLoad(ABCPropertyLoaderFactory* loaderFactory = nullptr);
    virtual ~ABCLoad();

    ABCLoad(const ABCLoad&) = delete;
    ABCLoad& operator=(const ABCLoad&) = delete;

    // Appends a message; a fatal error makes the load fail.
    void RecordError(ErrorLevel level, const CString& text);
    // The messages in the order recorded.
    const ChunkList<Message, 10>& GetMessages() const { return messages_; }
    bool HasFatalError() const { return fatal_; }
    // Forgets every message and the fatal flag.
    void ClearMessages();

    // The document being read; empty outside a load.
    const CString& GetDocumentPath() const { return documentPath_; }
    void SetDocumentPath(const CString& path) { documentPath_ = path; }

    ABCPropertyLoaderFactory* GetLoaderFactory() const { return loaderFactory_; }
    void SetLoaderFactory(ABCPropertyLoaderFactory* factory) { loaderFactory_ = factory; }

private:
    CString documentPath_;
    ABCPropertyLoaderFactory* loaderFactory_;
    ChunkList<Message, 10> messages_;
    bool fatal_ = false;
};

} // namespace Flarion
