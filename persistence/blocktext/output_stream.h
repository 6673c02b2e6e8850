#pragma once

#include <string_view>

#include "platform/export.h"

namespace ABlockCreator
{

// Where the writer puts its text: memory for the document saver, or a file.
class BLOCKTEXT_API OutputStream
{
public:
    virtual ~OutputStream() = default;

    virtual bool IsOpen() const = 0;
    // All of `text` or failure.
    virtual bool Write(std::string_view text) = 0;
    virtual void Close() = 0;
};

} // namespace ABlockCreator
