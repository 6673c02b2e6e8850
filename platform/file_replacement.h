#pragma once

#include <cstdio>
#include <string>

#include "platform/cstring.h"
#include "platform/export.h"

// Writing a file that the program produces (an export, a document) so that
// it takes the place of the old one only once all of it is on disk. The new
// text goes into a file of its own beside the target, in the same folder so
// that the final rename stays on one file system and swaps the two in one
// step. Until Commit succeeds the target is exactly as it was, whatever fails
// on the way: a full disk, a write refused, a crash.
//
// The target must be a regular file or not exist yet. A link is followed: the
// file it leads to is replaced and the link stays. The new file takes the
// permissions of the old one.
namespace Platform
{

class PLATFORM_API FileReplacement
{
public:
    FileReplacement() = default;
    // Discards what was not committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Creates the new file beside `target` and opens it for binary writing.
    // False (GetError says why, nothing is created) for an empty path, a
    // target that is no regular file (a folder, a device, a FIFO, a link
    // that leads nowhere) or a folder that takes no new file.
    bool Open(const char* target);

    // The stream to write to while open, otherwise null. Write with the
    // stream functions; a failed write leaves the stream's error flag set,
    // which Commit finds.
    std::FILE* GetFile() const { return file_; }

    // Flushes the stream, puts the data on disk, closes the file and renames
    // it over the target. False when any write, the flush, the sync, the
    // close or the rename failed, or when nothing is open: the new file is
    // then removed and the target stays as it was.
    bool Commit();
    // Closes and removes the new file; the target stays as it was.
    void Discard();

    // Why Open or Commit failed, from the system's error numbers.
    const CString& GetError() const { return error_; }

private:
    void Fail(int error);

    std::FILE* file_ = nullptr;
    std::string target_;
    std::string temporary_;
    CString error_;
};

// The same for a writer that only takes a file name (an export plug-in):
// Open makes the new file beside the target, empty and closed, under the
// same rules as FileReplacement; the writer fills the file GetPath names
// (replacing it as a whole is fine), and Commit renames it over the target.
// Until then the target is as it was.
class PLATFORM_API StagedFile
{
public:
    StagedFile() = default;
    // Discards what was not committed.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // False (GetError says why, nothing is created) as FileReplacement's.
    bool Open(const char* target);
    // The file to write; empty when nothing is staged.
    const std::string& GetPath() const { return staged_; }
    // The file the staged one replaces: the target once links are followed.
    const std::string& GetTarget() const { return target_; }
    // Renames the staged file over the target; false (the staged file
    // removed) when that fails or nothing is staged.
    bool Commit();
    // Removes the staged file; the target stays as it was.
    void Discard();

    const CString& GetError() const { return error_; }

private:
    std::string target_;
    std::string staged_;
    CString error_;
};

} // namespace Platform
