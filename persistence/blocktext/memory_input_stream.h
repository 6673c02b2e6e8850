#pragma once

#include <string>
#include <string_view>

#include "persistence/blocktext/input_stream.h"
#include "platform/export.h"

namespace ABlockCreator
{

// Reads lines from its own copy of a text, exactly as a file stream would
// read the same bytes from disk.
class BLOCKTEXT_API MemoryInputStream : public InputStream
{
public:
    // Closed until Open.
    MemoryInputStream() = default;
    explicit MemoryInputStream(std::string_view text) { Open(text); }

    // Replaces the text and starts again at its beginning.
    void Open(std::string_view text);
    // The same, taking the text over instead of copying it.
    void Open(std::string&& text);

    bool IsOpen() const override { return open_; }
    bool ReadLine(char* buffer, int size) override;
    void Close() override;
    long Tell() override;
    // Any position from 0 to the end of the text.
    bool Seek(long position) override;

private:
    std::string text_;
    size_t position_ = 0;
    bool open_ = false;
};

} // namespace ABlockCreator
