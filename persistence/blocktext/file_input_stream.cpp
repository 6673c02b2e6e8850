#include "persistence/blocktext/file_input_stream.h"

namespace ABlockCreator
{

FileInputStream::FileInputStream(const char* path)
{
    Open(path);
}

FileInputStream::~FileInputStream()
{
    Close();
}

bool FileInputStream::Open(const char* path)
{
    Close();
    if (!path)
        return false;
    file_ = std::fopen(path, "rb");
    return file_ != nullptr;
}

bool FileInputStream::ReadLine(char* buffer, int size)
{
    if (!file_ || !buffer || size < 2)
        return false;
    return std::fgets(buffer, size, file_) != nullptr;
}

void FileInputStream::Close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}

long FileInputStream::Tell()
{
    return file_ ? std::ftell(file_) : -1;
}

bool FileInputStream::Seek(long position)
{
    return file_ && position >= 0 && std::fseek(file_, position, SEEK_SET) == 0;
}

} // namespace ABlockCreator
