#pragma once

#include "platform/export.h"

namespace ABlockCreator
{

// Where the reader takes its lines from: a file, or memory in tests, fuzzers
// and the document loader.
class BLOCKTEXT_API InputStream
{
public:
    virtual ~InputStream() = default;

    virtual bool IsOpen() const = 0;
    // Fills `buffer` as fgets does: at most size - 1 bytes, up to and
    // including the next line feed, always terminated. False at the end of
    // the stream, when nothing could be read, or when size is below 2 (a
    // read that cannot take a byte would never reach the end).
    virtual bool ReadLine(char* buffer, int size) = 0;
    virtual void Close() = 0;
    // Byte offset of the next read from the start, or -1 when unknown.
    virtual long Tell() = 0;
    // Absolute; false (and the position unchanged) when it cannot be reached.
    virtual bool Seek(long position) = 0;
};

} // namespace ABlockCreator
