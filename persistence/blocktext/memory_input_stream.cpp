/*
 * Serves lines from an owned string, with position_ as the byte offset of the next read; Close
 * drops the text.
 */
#include "persistence/blocktext/memory_input_stream.h"

#include <cstring>
#include <utility>

namespace ABlockCreator
{

void MemoryInputStream::Open(std::string_view text)
{
    // The temporary string selects the overload that moves.
    Open(std::string(text));
}

void MemoryInputStream::Open(std::string&& text)
{
    text_ = std::move(text);
    position_ = 0;
    open_ = true;
}

bool MemoryInputStream::ReadLine(char* buffer, int size)
{
    if (!open_ || !buffer || size < 2 || position_ >= text_.size())
        return false;
    const size_t room = static_cast<size_t>(size) - 1;
    const size_t left = text_.size() - position_;
    size_t n = left < room ? left : room;
    // With "ab", a line feed and "cd" left and size 16, n starts at 5; the feed at index 2 makes
    // it 3.
    const void* feed = std::memchr(text_.data() + position_, '\n', n);
    if (feed)
        n = static_cast<size_t>(static_cast<const char*>(feed) - (text_.data() + position_)) + 1;
    std::memcpy(buffer, text_.data() + position_, n);
    buffer[n] = '\0';
    position_ += n;
    return true;
}

void MemoryInputStream::Close()
{
    text_.clear();
    position_ = 0;
    open_ = false;
}

long MemoryInputStream::Tell()
{
    return open_ ? static_cast<long>(position_) : -1;
}

bool MemoryInputStream::Seek(long position)
{
    // The end itself is allowed; ReadLine then returns false.
    if (!open_ || position < 0 || static_cast<size_t>(position) > text_.size())
        return false;
    position_ = static_cast<size_t>(position);
    return true;
}

} // namespace ABlockCreator
