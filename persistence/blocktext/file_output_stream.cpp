/*
 * Writes text through C stdio and gathers failures in failed_, which outlives Close so that it can
 * be asked afterwards.
 */
#include "persistence/blocktext/file_output_stream.h"

namespace ABlockCreator
{

FileOutputStream::FileOutputStream(const char* path)
{
    Open(path);
}

FileOutputStream::~FileOutputStream()
{
    Close();
}

bool FileOutputStream::Open(const char* path)
{
    Close();
    // Cleared after Close, which may set it for the previous file.
    failed_ = false;
    if (!path)
        return false;
    file_ = std::fopen(path, "wb");
    return file_ != nullptr;
}

bool FileOutputStream::Write(std::string_view text)
{
    if (!file_)
        return false;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
    {
        failed_ = true;
        return false;
    }
    return true;
}

void FileOutputStream::Close()
{
    // A repeated Close, as from the destructor, leaves failed_ as it is.
    if (!file_)
        return;
    // A full disk often shows only when the buffered rest goes out.
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
}

} // namespace ABlockCreator
