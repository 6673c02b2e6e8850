#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/cstring.h"
#include "platform/export.h"

// The little-endian byte streams that properties and owners are copied
// through (undo buffers, clipboard, owner records). Every read and write
// knows where the data ends: a write that does not fit and a read past the
// end fail as a whole and leave the stream and the destination as they were.
//
// The layouts of the values are fixed little-endian; the raw value copies of
// the typed properties rely on the machine being little-endian as well.
static_assert(std::endian::native == std::endian::little,
              "raw value copies assume a little-endian machine");

namespace PLib
{

// Writes at an advancing position, either into a buffer it grows itself or
// into a caller's buffer of fixed size (sized, for example, by summing the
// properties' GetDataSize).
class FOUNDATION_API ByteWriter
{
public:
    // Grows as needed; writing only fails for a string too long to count.
    ByteWriter() = default;
    // Writes into `size` bytes at `buffer`; a write that does not fit fails.
    ByteWriter(void* buffer, size_t size);

    ByteWriter(const ByteWriter&) = delete;
    ByteWriter& operator=(const ByteWriter&) = delete;

    bool WriteBytes(const void* bytes, size_t count);
    bool WriteU8(uint8_t value);
    bool WriteU16(uint16_t value);
    bool WriteU32(uint32_t value);
    bool WriteI32(int32_t value);
    bool WriteFloat(float value);
    // 32-bit length, then the bytes, no terminator.
    bool WriteCountedString(std::string_view text);

    // Bytes written so far (the position of the next write).
    size_t GetPosition() const { return position_; }
    // The bytes written, GetPosition() of them.
    const uint8_t* GetData() const { return fixed_ ? fixed_ : grown_.data(); }
    bool IsFixed() const { return fixed_ != nullptr; }
    // Growing writers only: room for `count` more bytes without reallocating.
    void Reserve(size_t count);
    // Starts again at position 0 (a growing writer keeps its memory).
    void Rewind() { position_ = 0; }

private:
    uint8_t* Claim(size_t count);

    uint8_t* fixed_ = nullptr;
    size_t capacity_ = 0;
    std::vector<uint8_t> grown_;
    size_t position_ = 0;
};

// Reads from a span of bytes it does not own, at an advancing position.
class FOUNDATION_API ByteReader
{
public:
    ByteReader(const void* data, size_t size);

    bool ReadBytes(void* out, size_t count);
    bool ReadU8(uint8_t& out);
    bool ReadU16(uint16_t& out);
    bool ReadU32(uint32_t& out);
    bool ReadI32(int32_t& out);
    bool ReadFloat(float& out);
    // A counted string; fails (reading nothing) when the text runs past the end.
    bool ReadCountedString(CString& out);

    size_t GetPosition() const { return position_; }
    size_t GetSize() const { return size_; }
    size_t GetRemaining() const { return size_ - position_; }
    bool IsAtEnd() const { return position_ == size_; }
    // False (and no move) for a position past the end.
    bool SetPosition(size_t position);

private:
    const uint8_t* Take(size_t count);

    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

} // namespace PLib
