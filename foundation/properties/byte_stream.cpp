/*
 * Encodes and decodes values byte by byte at a moving position. Writes of every width end in
 * WriteBytes and then Claim, and reads end in Take; these two do the bounds check and advance the
 * position only once it has passed. A non-null fixed_ is what marks a writer as bound to a
 * caller's buffer instead of its own vector.
 */
#include "foundation/properties/byte_stream.h"

#include <cstring>
#include <limits>

namespace PLib
{

ByteWriter::ByteWriter(void* buffer, size_t size)
    : fixed_(static_cast<uint8_t*>(buffer)), capacity_(buffer ? size : 0)
{
    // A null buffer is a buffer of no bytes, not a growing one.
    static uint8_t none;
    // The shared byte only supplies a non-null address. With a capacity of 0 Claim refuses any
    // count above zero, so it is never written.
    if (!fixed_)
        fixed_ = &none;
}

uint8_t* ByteWriter::Claim(size_t count)
{
    if (fixed_)
    {
        // Subtracting keeps the test free of overflow, since position_ never exceeds capacity_.
        // With capacity 10 and position 8, a count of 3 fails against the 2 bytes left.
        if (count > capacity_ - position_)
            return nullptr;
    }
    else
    {
        if (count > grown_.max_size() - position_)
            return nullptr;
        // After Rewind the vector may already be longer than needed, so it is never shrunk here;
        // the valid length is position_, not grown_.size().
        if (grown_.size() < position_ + count)
            grown_.resize(position_ + count);
    }
    // Computed after the resize, which may have moved the storage. The next growth can invalidate
    // this pointer again.
    uint8_t* at = (fixed_ ? fixed_ : grown_.data()) + position_;
    position_ += count;
    return at;
}

void ByteWriter::Reserve(size_t count)
{
    if (!fixed_ && count <= grown_.max_size() - position_)
        grown_.reserve(position_ + count);
}

bool ByteWriter::WriteBytes(const void* bytes, size_t count)
{
    // An empty write succeeds even with a null source and never reaches memcpy.
    if (count == 0)
        return true;
    if (!bytes)
        return false;
    uint8_t* at = Claim(count);
    if (!at)
        return false;
    std::memcpy(at, bytes, count);
    return true;
}

bool ByteWriter::WriteU8(uint8_t value)
{
    return WriteBytes(&value, 1);
}

bool ByteWriter::WriteU16(uint16_t value)
{
    // Low byte first: 0x1234 is stored as 34 12.
    const uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    return WriteBytes(b, sizeof b);
}

bool ByteWriter::WriteU32(uint32_t value)
{
    const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    return WriteBytes(b, sizeof b);
}

bool ByteWriter::WriteI32(int32_t value)
{
    return WriteU32(static_cast<uint32_t>(value));
}

bool ByteWriter::WriteFloat(float value)
{
    return WriteU32(std::bit_cast<uint32_t>(value));
}

bool ByteWriter::WriteCountedString(std::string_view text)
{
    if (text.size() > std::numeric_limits<uint32_t>::max())
        return false;
    // Length and text go in together or not at all.
    if (fixed_ && 4 + text.size() > capacity_ - position_)
        return false;
    // The prefix counts towards the space needed: a text of 3 bytes takes 7, so a fixed buffer
    // with 6 left has been refused above with no prefix written. An empty text is stored as four
    // zero bytes.
    return WriteU32(static_cast<uint32_t>(text.size())) && WriteBytes(text.data(), text.size());
}

ByteReader::ByteReader(const void* data, size_t size)
    : data_(static_cast<const uint8_t*>(data)), size_(data ? size : 0)
{
}

const uint8_t* ByteReader::Take(size_t count)
{
    if (count > size_ - position_)
        return nullptr;
    const uint8_t* at = data_ + position_;
    position_ += count;
    return at;
}

bool ByteReader::SetPosition(size_t position)
{
    if (position > size_)
        return false;
    // A position equal to the size is allowed; it is the end, where any read of one byte or more
    // fails.
    position_ = position;
    return true;
}

bool ByteReader::ReadBytes(void* out, size_t count)
{
    if (count == 0)
        return true;
    if (!out)
        return false;
    const uint8_t* at = Take(count);
    if (!at)
        return false;
    std::memcpy(out, at, count);
    return true;
}

bool ByteReader::ReadU8(uint8_t& out)
{
    return ReadBytes(&out, 1);
}

bool ByteReader::ReadU16(uint16_t& out)
{
    const uint8_t* b = Take(2);
    if (!b)
        return false;
    out = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

bool ByteReader::ReadU32(uint32_t& out)
{
    const uint8_t* b = Take(4);
    if (!b)
        return false;
    // Each byte is widened to unsigned before shifting; as a promoted int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    out = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
          (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

bool ByteReader::ReadI32(int32_t& out)
{
    // Read into a local first, so that `out` keeps its value when the read fails.
    uint32_t u;
    if (!ReadU32(u))
        return false;
    out = static_cast<int32_t>(u);
    return true;
}

bool ByteReader::ReadFloat(float& out)
{
    uint32_t u;
    if (!ReadU32(u))
        return false;
    out = std::bit_cast<float>(u);
    return true;
}

bool ByteReader::ReadCountedString(CString& out)
{
    const size_t start = position_;
    uint32_t length;
    if (!ReadU32(length))
        return false;
    const uint8_t* text = Take(length);
    if (!text)
    {
        // The length has already been consumed, so the position goes back to before it and the
        // whole string counts as unread.
        position_ = start;
        return false;
    }
    out = CString(std::string_view(reinterpret_cast<const char*>(text), length));
    return true;
}

} // namespace PLib
