#pragma once

#include <cstdio>

#include "persistence/blocktext/output_stream.h"
#include "platform/export.h"

namespace ABlockCreator
{

// A file created (or truncated) for writing in binary mode, so a line feed
// stays one byte.
class BLOCKTEXT_API FileOutputStream : public OutputStream
{
public:
    FileOutputStream() = default;
    // Opens `path` at once; see IsOpen for the result.
    explicit FileOutputStream(const char* path);
    ~FileOutputStream() override;
    FileOutputStream(const FileOutputStream&) = delete;
    FileOutputStream& operator=(const FileOutputStream&) = delete;

    // Closes an open file first; false when `path` cannot be created.
    bool Open(const char* path);

    bool IsOpen() const override { return file_ != nullptr; }
    bool Write(std::string_view text) override;
    void Close() override;

    // True once a write, or the flush when closing, has failed since the
    // last Open: the file on disk is then incomplete, even though Close
    // cannot say so. Savers check it after closing.
    bool Failed() const { return failed_; }

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

} // namespace ABlockCreator
