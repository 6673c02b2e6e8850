#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/containers/chunk_list.h"
#include "platform/cstring.h"
#include "platform/export.h"

namespace ABlockCreator
{
class InputStream;
class Reader;
} // namespace ABlockCreator

namespace PLib
{
class PropertyGroup;
class PropertyOwner;
} // namespace PLib

namespace Flarion
{

class ABCPropertyLoaderFactory;
struct CameraData;
class FlarionFactory;
class FlarionFx;
class FlarionSystem;
class LoadMessageView;

// Reads a .flarion document back into an effect system. Effects are made
// again by the plug-in factory, and every property is read by the loader of
// its type, so a document may hold effects of any installed plug-in.
//
// Problems are collected as messages with a level rather than stopping the
// load: what can be read is read. Only a fatal error (no loaders, a file that
// cannot be opened, a file that is no document) makes the load fail. The
// messages are shown through a view once the load is done, and stay here
// for the caller to read.
//
// The loaders of the properties read the document path while a load runs
// (relative file names are resolved against the document's folder).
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

    using MessageList = ChunkList<Message, 10>;

    // Larger files are not read: refused as files that cannot be opened.
    static constexpr uint64_t kMaxDocumentSize = uint64_t{256} * 1024 * 1024;

    // The factory is not owned; without one the loader takes the facade's
    // on first use.
    explicit ABCLoad(ABCPropertyLoaderFactory* loaderFactory = nullptr);
    virtual ~ABCLoad();

    ABCLoad(const ABCLoad&) = delete;
    ABCLoad& operator=(const ABCLoad&) = delete;

    // Reads the document into `system`, which it only adds to; effects come
    // from `factory` (none are made without one). `camera` may be null;
    // otherwise it receives what the file holds and keeps the caller's
    // values for what it lacks. Forgets the messages of an earlier load.
    // False exactly when a fatal error was recorded.
    bool Load(const CString& fileName, FlarionSystem* system, FlarionFactory* factory,
              CameraData* camera);
    // The same from a stream of the document's text, for a document that
    // lives at `documentPath`; the stream is closed afterwards.
    bool Load(ABlockCreator::InputStream& stream, const CString& documentPath,
              FlarionSystem* system, FlarionFactory* factory, CameraData* camera);

    // Appends a message; a fatal error makes the load fail.
    void RecordError(ErrorLevel level, const CString& text);
    // The messages in the order recorded.
    const MessageList& GetMessages() const { return messages_; }
    bool HasFatalError() const { return fatal_; }
    // Forgets every message and the fatal flag.
    void ClearMessages();

    // Where Load shows its messages; not owned. Without one the facade's
    // view is used, and without that the messages are only kept here.
    void SetMessageView(LoadMessageView* view) { view_ = view; }
    LoadMessageView* GetMessageView() const { return view_; }

    // The document being read; empty outside a load.
    const CString& GetDocumentPath() const { return documentPath_; }
    void SetDocumentPath(const CString& path) { documentPath_ = path; }

    ABCPropertyLoaderFactory* GetLoaderFactory() const { return loaderFactory_; }
    void SetLoaderFactory(ABCPropertyLoaderFactory* factory) { loaderFactory_ = factory; }

protected:
    // The steps of Load. Each reads from where the reader stands, inside
    // the block it names; a block that was entered is left again.
    void LoadCameraData(ABlockCreator::Reader& reader, CameraData& camera);
    void LoadFlarionSystem(ABlockCreator::Reader& reader, FlarionSystem& system,
                           FlarionFactory* factory);
    // The effect of that plug-in and type with the content of its block, or
    // null when the factory makes none.
    FlarionFx* LoadFlarion(ABlockCreator::Reader& reader, FlarionFactory* factory,
                           const CString& pluginName, const CString& fxType);
    // Every `PropertyGroup` block of the current block.
    void LoadProperties(ABlockCreator::Reader& reader, PLib::PropertyOwner& owner);
    void LoadPropertyGroup(ABlockCreator::Reader& reader, std::string_view name,
                           PLib::PropertyOwner& owner);
    void LoadProperty(ABlockCreator::Reader& reader, std::string_view name,
                      PLib::PropertyGroup& group);
    // Every version is accepted.
    virtual bool CheckVersion(const char* version);

private:
    // Step one of a load: the path, no messages, the loaders.
    bool Begin(const CString& documentPath);
    // The last step: the messages shown, the path forgotten; the result.
    bool End();
    void ReadStream(ABlockCreator::InputStream& stream, FlarionSystem* system,
                    FlarionFactory* factory, CameraData* camera);
    void ReadDocument(ABlockCreator::Reader& reader, FlarionSystem* system, FlarionFactory* factory,
                      CameraData& camera);
    // LeaveBlock, noting a document that ends inside the block.
    bool LeaveBlock(ABlockCreator::Reader& reader);
    // The reader can go on: the document has not ended early.
    bool IsReadable() const { return !truncated_; }
    void ShowMessages();

    CString documentPath_;
    // Keys and string values as they are read.
    char scratch_[16384];
    ABCPropertyLoaderFactory* loaderFactory_;
    LoadMessageView* view_ = nullptr;
    MessageList messages_;
    bool fatal_ = false;
    bool truncated_ = false;
};

} // namespace Flarion
