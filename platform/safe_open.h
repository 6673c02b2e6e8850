#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/export.h"

// Opening the files the program reads: documents, images, configuration.
// A path the user or a document names may lead to a FIFO (opening it would
// wait for a writer forever), a device such as /dev/zero (reading it would
// never end) or a directory. Every reader goes through these functions: the
// file is opened without blocking, checked with fstat to be a regular file
// of at most the caller's size cap, and only then handed out. Anything else
// is refused, and the caller reports its own open-failure message.
namespace Platform
{

struct PLATFORM_API FileCloser
{
    void operator()(std::FILE* file) const;
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// The file at `path` (links followed) opened for reading in binary mode at
// its start, when it is a regular file of at most `maxBytes` bytes; its size
// then goes to `size` when given. Null for anything else: a missing or
// unreadable file, a FIFO, socket, device or directory, a file above the cap.
PLATFORM_API UniqueFile OpenRegularFile(const char* path, uint64_t maxBytes,
                                        uint64_t* size = nullptr);

// The whole content of a file OpenRegularFile accepts. False, with `bytes`
// empty, when it refuses the file or when the file does not read back as
// the size it had when opened (it shrank, grew or failed to read).
PLATFORM_API bool ReadRegularFile(const char* path, uint64_t maxBytes, std::vector<uint8_t>& bytes);

} // namespace Platform
