/*
 * Reads keys, values and brace-delimited blocks from an InputStream, line by line. NextLine loads
 * and trims a line, NextEntry passes over nested blocks, and the Find and Take methods move
 * cursor_ along line_; a null cursor_ means the line is used up. fresh_ tells that cursor_ still
 * stands at a line's start, where braces count. depth_ is relative to the entered block: 0 for its
 * own entries, above 0 in nested ones, below 0 once its closing brace is read, after which
 * NextLine refuses to go on.
 */
#include "persistence/blocktext/reader.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "persistence/blocktext/input_stream.h"
#include "platform/cstring.h"
#include "platform/numbers.h"

namespace ABlockCreator
{

namespace
{

// Tabs are not blanks here: they stay part of a key or value.
bool IsBlank(char c)
{
    return c == ' ' || c == '\r' || c == '\n';
}

// Needs a size of at least 1, which callers check with IsBuffer; longer text is cut, so "Colour"
// with size 4 gives "Col".
void CopyOut(std::string_view text, char* buffer, int size)
{
    const size_t n =
        text.size() < static_cast<size_t>(size - 1) ? text.size() : static_cast<size_t>(size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

bool IsBuffer(const char* buffer, int size)
{
    return buffer && size > 0;
}

} // namespace

Reader::Reader(InputStream* stream)
{
    line_[0] = '\0';
    enclosingStarts_.reserve(16);
    if (stream)
        Attach(stream);
}

bool Reader::Attach(InputStream* stream)
{
    if (stream_)
        Detach();
    stream_ = stream && stream->IsOpen() ? stream : nullptr;
    // Nothing is sought here: reading starts where the stream stands, while Rewind goes to byte 0
    // until a block is entered.
    Reset();
    return stream_ != nullptr;
}

bool Reader::Detach()
{
    if (!stream_)
        return false;
    stream_->Close();
    stream_ = nullptr;
    Reset();
    return true;
}

void Reader::Reset()
{
    cursor_ = nullptr;
    fresh_ = false;
    depth_ = 0;
    blockStart_ = 0;
    enclosingStarts_.clear();
    stopAt_ = -1;
}

bool Reader::IsAttached() const
{
    return stream_ != nullptr;
}

bool Reader::IsUsable() const
{
    return stream_ && stream_->IsOpen();
}

bool Reader::NextLine()
{
    if (depth_ < 0)
        return false;
    if (stopAt_ >= 0)
    {
        // In the second pass of a wrapping Find, no line that starts at or after stopAt_ is read.
        const long position = stream_->Tell();
        if (position < 0 || position >= stopAt_)
            return false;
    }
    if (!stream_->ReadLine(line_, kLineBufferSize))
        return false;
    // Keeps strlen inside line_ even if a stream leaves its buffer unterminated.
    line_[kLineBufferSize - 1] = '\0';

    char* first = line_;
    char* end = line_ + std::strlen(line_);
    while (end > first && IsBlank(end[-1]))
        --end;
    *end = '\0';
    lineEnd_ = end;
    while (first < end && IsBlank(*first))
        ++first;
    const bool comment = end - first >= 2 && first[0] == '/' && first[1] == '/';
    // Blank and comment lines still return true, with cursor_ null, so callers loop until it is
    // set.
    cursor_ = first < end && !comment ? first : nullptr;
    fresh_ = true;
    return true;
}

bool Reader::NextEntry()
{
    for (;;)
    {
        if (depth_ < 0)
            return false;
        while (!cursor_)
            if (!NextLine())
                return false;
        // A brace counts only as the first character of a fresh line, and the rest of its line is
        // dropped. After "Name", the lines "{", "X 1", "}", "Y 2" raise depth_ to 1, drop X, bring
        // it back to 0 and yield Y.
        if (fresh_ && *cursor_ == '{')
        {
            ++depth_;
            cursor_ = nullptr;
        }
        else if (fresh_ && *cursor_ == '}')
        {
            --depth_;
            cursor_ = nullptr;
            if (depth_ < 0)
                return false;
        }
        else if (depth_ == 0)
        {
            return true;
        }
        else
        {
            cursor_ = nullptr;
        }
    }
}

void Reader::SkipBlanks()
{
    if (!cursor_)
        return;
    while (IsBlank(*cursor_))
        ++cursor_;
    if (*cursor_ == '\0')
        cursor_ = nullptr;
}

bool Reader::TakeKey(std::string_view& key)
{
    if (!IsUsable())
        return false;
    // Values left unread on the current line are dropped, so they cannot pass for a key.
    if (cursor_ && !fresh_)
        cursor_ = nullptr;
    for (;;)
    {
        if (!NextEntry())
            return false;
        const size_t length = std::strcspn(cursor_, " \r\n");
        if (length == 0 || *cursor_ == '{' || *cursor_ == '}')
        {
            cursor_ = nullptr;
            continue;
        }
        // The view points into line_ and holds until the next line is loaded; "Size 3 4" gives
        // "Size" and leaves cursor_ at "3 4".
        key = std::string_view(cursor_, length);
        fresh_ = false;
        cursor_ += length;
        if (*cursor_ != '\0')
            ++cursor_;
        SkipBlanks();
        return true;
    }
}

bool Reader::ReadKey(char* buffer, int size)
{
    std::string_view key;
    if (!IsBuffer(buffer, size) || !TakeKey(key))
        return false;
    CopyOut(key, buffer, size);
    return true;
}

bool Reader::ReadKey(CString& key)
{
    std::string_view text;
    if (!TakeKey(text))
        return false;
    key = CString(text);
    return true;
}

// Matches by prefix, so "Size" also stops at "SizeMax 3"; on success cursor_ stays at the start of
// the match for Find to step over.
bool Reader::SearchForward(std::string_view key)
{
    // The unread rest of a line that has been partly read is tested as it
    // stands; a fresh line goes through NextEntry, which knows braces.
    if (cursor_ && !fresh_)
    {
        if (Rest().starts_with(key))
            return true;
        cursor_ = nullptr;
    }
    while (NextEntry())
    {
        if (Rest().starts_with(key))
            return true;
        cursor_ = nullptr;
    }
    return false;
}

bool Reader::Find(std::string_view key, bool wrap)
{
    while (!key.empty() && IsBlank(key.front()))
        key.remove_prefix(1);
    if (!IsUsable() || key.empty())
        return false;

    bool found = SearchForward(key);
    if (!found && wrap)
    {
        // The second pass runs from the block's first line to where the forward search gave up,
        // which takes in the entries before the starting point.
        const long end = stream_->Tell();
        const long long endDepth = depth_;
        if (end < 0 || !Rewind())
            return false;
        stopAt_ = end;
        found = SearchForward(key);
        stopAt_ = -1;
        if (!found)
        {
            // Back where the forward search gave up: at the end of the block.
            cursor_ = nullptr;
            depth_ = stream_->Seek(end) ? endDepth : -1;
        }
    }
    if (!found)
        return false;

    cursor_ += key.size();
    SkipBlanks();
    // A line used up by its key stays fresh, so that the "{" line after it
    // can be entered. Values left on it are no longer the start of a line:
    // they must neither pass for a key nor for a brace.
    if (cursor_)
        fresh_ = false;
    return true;
}

bool Reader::EnterBlock()
{
    if (!IsUsable() || enclosingStarts_.size() >= static_cast<size_t>(kMaxEnteredBlocks))
        return false;
    if (!cursor_ || !fresh_)
    {
        // Blank and comment lines before the brace are ignored, as
        // everywhere else.
        do
        {
            if (!NextLine())
                return false;
        } while (!cursor_);
    }
    // A line that is no brace stays in cursor_, so it can still be read as an entry.
    if (*cursor_ != '{')
        return false;
    // Taken after the brace line, this is the offset of the block's first line, where Rewind
    // returns; the stack changes only once it is known.
    const long start = stream_->Tell();
    if (start < 0)
        return false;
    enclosingStarts_.push_back(blockStart_);
    blockStart_ = start;
    depth_ = 0;
    cursor_ = nullptr;
    return true;
}

bool Reader::LeaveBlock()
{
    if (!IsUsable())
        return false;
    // If a search has already read the closing brace, depth_ is −1 and no line is read here.
    while (depth_ >= 0)
    {
        if (cursor_ && fresh_ && *cursor_ == '}')
            --depth_;
        else if (cursor_ && fresh_ && *cursor_ == '{')
            ++depth_;
        cursor_ = nullptr;
        if (depth_ < 0)
            break;
        if (!NextLine())
        {
            // The input ended before the closing brace: the reader goes back to the start of the
            // block and stays in it.
            Rewind();
            return false;
        }
    }
    if (enclosingStarts_.empty())
    {
        blockStart_ = 0;
        return true;
    }
    // The enclosing block goes on after the brace just read, and Rewind uses its start again.
    blockStart_ = enclosingStarts_.back();
    enclosingStarts_.pop_back();
    depth_ = 0;
    return true;
}

bool Reader::OpenBlock(std::string_view name, bool wrap)
{
    // When the key is found but no brace follows, the reader stays past the key.
    return Find(name, wrap) && EnterBlock();
}

bool Reader::Rewind()
{
    if (!IsUsable())
        return false;
    cursor_ = nullptr;
    fresh_ = false;
    if (!stream_->Seek(blockStart_))
    {
        // Reading on from an unknown place would give wrong entries.
        depth_ = -1;
        return false;
    }
    depth_ = 0;
    return true;
}

bool Reader::TakeString(std::string_view& value)
{
    if (!IsUsable())
        return false;
    fresh_ = false;
    if (!cursor_)
        return false;
    const size_t length = static_cast<size_t>(lineEnd_ - cursor_);
    // A lone quote character is a value in itself. Unquoted text runs to the end of the line,
    // inner blanks included, while a closing quote leaves what follows for the next read.
    if (length > 1 && cursor_[0] == '"')
    {
        char* text = cursor_ + 1;
        char* quote = std::strchr(text, '"');
        // An unclosed quote takes the rest of the line.
        char* end = quote ? quote : cursor_ + length;
        value = std::string_view(text, static_cast<size_t>(end - text));
        cursor_ = quote ? quote + 1 : end;
    }
    else
    {
        value = std::string_view(cursor_, length);
        cursor_ += length;
    }
    SkipBlanks();
    return true;
}

bool Reader::TakeNumberText(std::string_view& text)
{
    if (!IsUsable())
        return false;
    fresh_ = false;
    if (!cursor_)
        return false;
    const size_t length = std::strcspn(cursor_, " ");
    text = std::string_view(cursor_, length);
    cursor_ += length;
    SkipBlanks();
    return true;
}

bool Reader::StringValue(char* buffer, int size)
{
    std::string_view value;
    if (!IsBuffer(buffer, size) || !TakeString(value))
        return false;
    CopyOut(value, buffer, size);
    return true;
}

bool Reader::StringValue(CString& value)
{
    std::string_view text;
    if (!TakeString(text))
        return false;
    value = CString(text);
    return true;
}

bool Reader::IntValue(int& value)
{
    std::string_view text;
    if (!TakeNumberText(text))
        return false;
    value = Platform::ParseInt(text);
    return true;
}

bool Reader::FloatValue(float& value)
{
    std::string_view text;
    if (!TakeNumberText(text))
        return false;
    const double number = Platform::ParseDouble(text);
    // Converting a double beyond the float range is undefined; give what the
    // hardware would give.
    if (number > FLT_MAX)
        value = HUGE_VALF;
    else if (number < -FLT_MAX)
        value = -HUGE_VALF;
    else
        value = static_cast<float>(number);
    return true;
}

bool Reader::ReadString(std::string_view key, char* buffer, int size, bool wrap)
{
    return IsBuffer(buffer, size) && Find(key, wrap) && StringValue(buffer, size);
}

bool Reader::ReadString(std::string_view key, CString& value, bool wrap)
{
    return Find(key, wrap) && StringValue(value);
}

bool Reader::ReadInt(std::string_view key, int& value, bool wrap)
{
    // The number must stand on the key's own line; value is untouched when either step fails.
    return Find(key, wrap) && IntValue(value);
}

bool Reader::ReadFloat(std::string_view key, float& value, bool wrap)
{
    return Find(key, wrap) && FloatValue(value);
}

bool Reader::ReadInts(std::string_view key, int* values, int n, bool wrap)
{
    if (n < 0 || (n > 0 && !values) || !Find(key, wrap))
        return false;
    // No further line is loaded: with n 3, "Size 3 4" stores 3 and 4 in the first two places, then
    // fails.
    for (int i = 0; i < n; ++i)
        if (!IntValue(values[i]))
            return false;
    return true;
}

bool Reader::ReadFloats(std::string_view key, float* values, int n, bool wrap)
{
    if (n < 0 || (n > 0 && !values) || !Find(key, wrap))
        return false;
    for (int i = 0; i < n; ++i)
        if (!FloatValue(values[i]))
            return false;
    return true;
}

bool Reader::ReadBool(std::string_view key, bool& value, bool wrap)
{
    int number = 0;
    if (!ReadInt(key, number, wrap))
        return false;
    // Any number but 0 counts as true.
    value = number != 0;
    return true;
}

} // namespace ABlockCreator
