#pragma once

#include <cstdio>

#include "persistence/blocktext/input_stream.h"
#include "platform/export.h"

namespace ABlockCreator
{

// A file opened for reading in binary mode, so positions are byte offsets
// and carriage returns reach the reader, which trims them.
class BLOCKTEXT_API FileInputStream : public InputStream
{
public:
    FileInputStream() = default;
    // Opens `path` at once; see IsOpen for the result.
    explicit FileInputStream(const char* path);
    ~FileInputStream() override;
    FileInputStream(const FileInputStream&) = delete;
    FileInputStream& operator=(const FileInputStream&) = delete;

    // Closes an open file first; false when `path` cannot be opened.
    bool Open(const char* path);

    bool IsOpen() const override { return file_ != nullptr; }
    bool ReadLine(char* buffer, int size) override;
    void Close() override;
    long Tell() override;
    bool Seek(long position) override;

private:
    std::FILE* file_ = nullptr;
};

} // namespace ABlockCreator
