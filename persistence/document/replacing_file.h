#pragma once

#include <string_view>

#include "persistence/blocktext/output_stream.h"
#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/file_replacement.h"

namespace Flarion
{

// A file that is written beside its target and takes the target's place
// only when all of it was written: until Commit succeeds the target stays as
// it was, whatever fails on the way (a full disk, a write refused, a crash).
// The document saver's stream over Platform::FileReplacement, whose rules
// it keeps: the target must be a regular file or not exist yet; a link is
// followed, so the file it points at is replaced and the link stays; the
// new file keeps the permissions of the old one.
class FLARX_API ReplacingFile : public ABlockCreator::OutputStream
{
public:
    ReplacingFile() = default;
    // Discards what was not committed.
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the new file in the target's folder; false (GetError says
    // why) when the target is no regular file or the folder takes no file.
    bool Open(const CString& target);

    bool IsOpen() const override { return open_; }
    // False once any write has failed; nothing more is written then.
    bool Write(std::string_view text) override;
    // Ends writing; the text stays for Commit.
    void Close() override;

    // Puts the written text on disk and in the target's place. False (and
    // the target untouched) when any write failed or the text cannot be
    // stored; the new file is then removed.
    bool Commit();
    // Removes the new file; the target stays as it was.
    void Discard();

    // What went wrong, in the system's words.
    const CString& GetError() const { return error_; }

private:
    Platform::FileReplacement file_;
    bool open_ = false;
    bool failed_ = false;
    CString error_;
};

} // namespace Flarion
