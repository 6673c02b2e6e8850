/*
 * Appends each accepted piece to one string, gated by an open flag.
 */
#include "persistence/blocktext/string_output_stream.h"

namespace ABlockCreator
{

void StringOutputStream::Open()
{
    text_.clear();
    open_ = true;
}

bool StringOutputStream::Write(std::string_view text)
{
    // After Close, a refused write leaves the text unchanged.
    if (!open_)
        return false;
    text_.append(text);
    return true;
}

} // namespace ABlockCreator
