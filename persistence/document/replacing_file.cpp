/*
 * Passes text on to a FileReplacement and remembers a failed write, so that Open, a run of Write
 * calls and then Commit either replace the target or leave it alone.
 */
#include "persistence/document/replacing_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Flarion
{

ReplacingFile::~ReplacingFile()
{
    Discard();
}

bool ReplacingFile::Open(const CString& target)
{
    // Opening again drops what was not committed before.
    Discard();
    error_.Empty();
    failed_ = false;
    if (!file_.Open(target.c_str()))
    {
        error_ = file_.GetError();
        return false;
    }
    open_ = true;
    return true;
}

bool ReplacingFile::Write(std::string_view text)
{
    if (!open_ || failed_)
        return false;
    // A short count is a failure too; EIO stands in when errno is 0, which would not describe an
    // error.
    if (std::fwrite(text.data(), 1, text.size(), file_.GetFile()) != text.size())
    {
        failed_ = true;
        error_ = std::strerror(errno != 0 ? errno : EIO);
    }
    return !failed_;
}

void ReplacingFile::Close()
{
    open_ = false;
}

bool ReplacingFile::Commit()
{
    Close();
    if (failed_)
    {
        Discard();
        return false;
    }
    if (!file_.Commit())
    {
        error_ = file_.GetError();
        return false;
    }
    return true;
}

void ReplacingFile::Discard()
{
    open_ = false;
    file_.Discard();
}

} // namespace Flarion
