#pragma once

#include <string>
#include <string_view>

#include "platform/cstring.h"
#include "platform/file_replacement.h"

namespace Cli
{

class Reporter;

// Files a command writes appear whole or not at all: the text goes into a
// new file beside the target, which takes the target's place only once all
// of it is on disk. Whatever fails, no partial file is left and an old file
// of that name stays as it was.

// Whether `path` may name a command's output: a name, not a folder nor any
// other kind of file than a regular one, in a folder that exists. With
// `mayReplace` false an existing file is refused as well. Reports why not.
bool CheckOutputPath(const CString& path, bool mayReplace, Reporter& reporter);

// Writes `bytes` as the file `path`; false (reported) when it could not be
// written.
bool WriteOutputFile(const CString& path, std::string_view bytes, Reporter& reporter);

// A new empty file beside a target, for a writer that only takes a file
// name (an export plug-in): it writes the staged file, and Commit puts that
// in the target's place (Platform::StagedFile, with what fails reported).
// Without Commit the staged file is removed.
class StagedOutput
{
public:
    // Creates the staged file, with the permissions a new file of the
    // target would get, or the old target's. False (reported) when the
    // folder takes no new file.
    bool Create(const CString& target, Reporter& reporter);
    // The file to write; empty before Create and after Commit or Discard.
    CString GetPath() const { return CString(file_.GetPath()); }
    // Moves the staged file over the target; false (reported, and the
    // staged file removed) when that fails.
    bool Commit(Reporter& reporter);
    void Discard() { file_.Discard(); }

private:
    Platform::StagedFile file_;
};

} // namespace Cli
