#pragma once

#include <string>
#include <string_view>

#include "persistence/blocktext/output_stream.h"
#include "platform/export.h"

namespace ABlockCreator
{

// Collects the written text in memory. Open from construction; Close stops
// further writes but keeps the text.
class BLOCKTEXT_API StringOutputStream : public OutputStream
{
public:
    StringOutputStream() = default;

    // Empties the text and accepts writes again.
    void Open();

    bool IsOpen() const override { return open_; }
    bool Write(std::string_view text) override;
    void Close() override { open_ = false; }

    const std::string& GetText() const { return text_; }

private:
    std::string text_;
    bool open_ = true;
};

} // namespace ABlockCreator
