#pragma once

#include <cstdint>
#include <cstdio>

#include "persistence/blocktext/input_stream.h"
#include "platform/export.h"

namespace ABlockCreator
{

// A file opened for reading in binary mode, so positions are byte offsets
// and carriage returns reach the reader, which trims them.
//
// Only a regular file of at most the size cap is opened (see
// platform/safe_open.h): a FIFO, a device or a directory is refused like a
// missing file, so the caller reports that it cannot open it. Reading stops
// at the size the file had when it was opened.
class BLOCKTEXT_API FileInputStream : public InputStream
{
public:
    // Larger files are refused unless the caller sets another cap.
    static constexpr uint64_t kDefaultMaxSize = uint64_t{256} << 20;

    FileInputStream() = default;
    // Opens `path` at once; see IsOpen for the result.
    explicit FileInputStream(const char* path, uint64_t maxBytes = kDefaultMaxSize);
    ~FileInputStream() override;
    FileInputStream(const FileInputStream&) = delete;
    FileInputStream& operator=(const FileInputStream&) = delete;

    // Closes an open file first; false when `path` cannot be opened or is
    // not a regular file of at most `maxBytes` bytes.
    bool Open(const char* path, uint64_t maxBytes = kDefaultMaxSize);

    bool IsOpen() const override { return file_ != nullptr; }
    bool ReadLine(char* buffer, int size) override;
    void Close() override;
    long Tell() override;
    bool Seek(long position) override;

private:
    std::FILE* file_ = nullptr;
    uint64_t size_ = 0;
};

} // namespace ABlockCreator
