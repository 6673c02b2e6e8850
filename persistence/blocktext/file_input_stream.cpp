/*
 * Reads lines through C stdio; Open replaces any file held before, and the size_ it records bounds
 * what ReadLine returns.
 */
#include "persistence/blocktext/file_input_stream.h"

#include "platform/safe_open.h"

namespace ABlockCreator
{

FileInputStream::FileInputStream(const char* path, uint64_t maxBytes)
{
    Open(path, maxBytes);
}

FileInputStream::~FileInputStream()
{
    Close();
}

bool FileInputStream::Open(const char* path, uint64_t maxBytes)
{
    Close();
    // release hands the FILE over to file_, so Close has to fclose it.
    file_ = Platform::OpenRegularFile(path, maxBytes, &size_).release();
    return file_ != nullptr;
}

bool FileInputStream::ReadLine(char* buffer, int size)
{
    if (!file_ || !buffer || size < 2)
        return false;
    // A file that grows while it is read is read as it was when opened.
    const long at = std::ftell(file_);
    if (at < 0 || static_cast<uint64_t>(at) >= size_)
        return false;
    const uint64_t left = size_ - static_cast<uint64_t>(at);
    // fgets stores one byte less than it is told: with 3 bytes left and size 100, room is 4.
    const int room = left < static_cast<uint64_t>(size) ? static_cast<int>(left) + 1 : size;
    return std::fgets(buffer, room, file_) != nullptr;
}

void FileInputStream::Close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    size_ = 0;
}

long FileInputStream::Tell()
{
    return file_ ? std::ftell(file_) : -1;
}

bool FileInputStream::Seek(long position)
{
    // size_ is not consulted: after a seek beyond it, ReadLine returns false.
    return file_ && position >= 0 && std::fseek(file_, position, SEEK_SET) == 0;
}

} // namespace ABlockCreator
