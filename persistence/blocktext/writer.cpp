#include "persistence/blocktext/writer.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "persistence/blocktext/line_limit.h"
#include "persistence/blocktext/output_stream.h"
#include "platform/format.h"

namespace ABlockCreator
{

namespace
{

// The reader takes a key up to the first space and treats a line starting
// with a brace or "//" as structure or comment, so such keys would not come
// back; a line break would even split the entry.
bool IsWritableKey(std::string_view key)
{
    if (key.empty() || key.front() == '{' || key.front() == '}' || key.starts_with("//"))
        return false;
    for (char c : key)
        if (c == ' ' || c == '\r' || c == '\n' || c == '\0')
            return false;
    return true;
}

// Strings have no escapes: a quote would end the value early and a line
// break would start a new entry.
bool IsWritableString(std::string_view text)
{
    for (char c : text)
        if (c == '"' || c == '\r' || c == '\n' || c == '\0')
            return false;
    return true;
}

constexpr size_t kMaxLine = static_cast<size_t>(kMaxLineLength);

// Values as they go out: " %d", " %f" and " \"%s\"" in the C locale.
// Numbers go through std::to_chars, which gives printf's text to the byte
// (both round the exact value correctly) without its cost.
void AppendIntText(std::string& out, int value)
{
    char text[16];
    text[0] = ' ';
    const char* end = std::to_chars(text + 1, text + sizeof text, value).ptr;
    out.append(text, static_cast<size_t>(end - text));
}

void AppendFloatText(std::string& out, float value)
{
    if (!std::isfinite(value))
    {
        out += Platform::Format(" %f", static_cast<double>(value));
        return;
    }
    // The widest float in fixed notation: a sign, 39 digits, a point and
    // six decimals.
    char text[64];
    text[0] = ' ';
    const char* end = std::to_chars(text + 1, text + sizeof text, static_cast<double>(value),
                                    std::chars_format::fixed, 6)
                          .ptr;
    out.append(text, static_cast<size_t>(end - text));
}

void AppendQuotedText(std::string& out, std::string_view text)
{
    out += " \"";
    out += text;
    out += '"';
}

auto Ints(const int* values, int n)
{
    return [values, n](std::string& out)
    {
        for (int i = 0; i < n; ++i)
            AppendIntText(out, values[i]);
    };
}

auto Floats(const float* values, int n)
{
    return [values, n](std::string& out)
    {
        for (int i = 0; i < n; ++i)
            AppendFloatText(out, values[i]);
    };
}

auto Quoted(std::string_view text)
{
    return [text](std::string& out)
    {
        AppendQuotedText(out, text);
    };
}

} // namespace

Writer::Writer(const char* indent, OutputStream* stream) : indent_(indent ? indent : "")
{
    if (stream)
        Attach(stream);
}

bool Writer::Attach(OutputStream* stream)
{
    if (stream_)
        Close();
    stream_ = stream && stream->IsOpen() ? stream : nullptr;
    depth_ = 0;
    atLineStart_ = true;
    nameOpen_ = false;
    lineLength_ = 0;
    return stream_ != nullptr;
}

bool Writer::Close()
{
    if (!IsUsable())
    {
        stream_ = nullptr;
        return false;
    }
    // The last line is ended too, so every line of the output ends with a
    // line feed even when no block is open.
    bool ok = atLineStart_ || NewLine();
    while (ok && depth_ > 0)
        ok = EndBlock();
    stream_->Close();
    stream_ = nullptr;
    depth_ = 0;
    atLineStart_ = true;
    nameOpen_ = false;
    lineLength_ = 0;
    return ok;
}

bool Writer::IsAttached() const
{
    return stream_ != nullptr;
}

bool Writer::IsUsable() const
{
    return stream_ && stream_->IsOpen();
}

bool Writer::CanAppend() const
{
    return IsUsable() && nameOpen_ && !atLineStart_;
}

size_t Writer::IndentWidth(int depth) const
{
    return indent_.size() * static_cast<size_t>(depth);
}

bool Writer::Put(std::string_view text)
{
    if (!IsUsable() || !stream_->Write(text))
        return false;
    lineLength_ += text.size();
    return true;
}

bool Writer::NewLine()
{
    if (!IsUsable() || !stream_->Write("\n"))
        return false;
    atLineStart_ = true;
    nameOpen_ = false;
    lineLength_ = 0;
    return true;
}

bool Writer::Indent()
{
    if (!IsUsable() || lineLength_ + IndentWidth(depth_) > kMaxLine)
        return false;
    for (int i = 0; i < depth_; ++i)
        if (!Put(indent_))
            return false;
    atLineStart_ = false;
    return true;
}

void Writer::StartLine(int depth)
{
    pending_.clear();
    if (!atLineStart_)
        pending_ += '\n';
    // The indent of every depth reached so far, repeated once: a line's
    // indent is a prefix of it.
    const size_t width = IndentWidth(depth);
    while (indents_.size() < width)
        indents_ += indent_;
    pending_.append(indents_, 0, width);
}

bool Writer::PutLine(bool ended)
{
    const size_t lineFeed = atLineStart_ ? 0 : 1;
    if (!stream_->Write(pending_))
        return false;
    atLineStart_ = ended;
    nameOpen_ = !ended;
    lineLength_ = ended ? 0 : pending_.size() - lineFeed;
    return true;
}

bool Writer::WriteName(std::string_view name)
{
    if (!IsUsable() || !IsWritableKey(name) || IndentWidth(depth_) + name.size() > kMaxLine)
        return false;
    StartLine(depth_);
    pending_ += name;
    return PutLine(false);
}

bool Writer::BeginBlock()
{
    if (!IsUsable() || !nameOpen_ || depth_ == INT_MAX || IndentWidth(depth_) + 1 > kMaxLine)
        return false;
    StartLine(depth_);
    pending_ += "{\n";
    if (!PutLine(true))
        return false;
    ++depth_;
    return true;
}

bool Writer::EndBlock()
{
    if (!IsUsable() || depth_ <= 0 || IndentWidth(depth_ - 1) + 1 > kMaxLine)
        return false;
    StartLine(depth_ - 1);
    pending_ += "}\n";
    if (!PutLine(true))
        return false;
    --depth_;
    return true;
}

bool Writer::WriteBlock(std::string_view name)
{
    return WriteName(name) && BeginBlock();
}

template <typename Values>
bool Writer::AppendValues(Values values)
{
    if (!CanAppend())
        return false;
    pending_.clear();
    values(pending_);
    if (lineLength_ + pending_.size() > kMaxLine)
        return false;
    return Put(pending_);
}

template <typename Values>
bool Writer::WriteEntry(std::string_view key, Values values)
{
    // One piece of text, so a refused entry leaves no trace.
    if (!IsUsable() || !IsWritableKey(key))
        return false;
    StartLine(depth_);
    pending_ += key;
    values(pending_);
    const size_t length = pending_.size() - (atLineStart_ ? 0 : 1);
    return length <= kMaxLine && PutLine(false);
}

bool Writer::AppendString(std::string_view text)
{
    return IsWritableString(text) && AppendValues(Quoted(text));
}

bool Writer::AppendInt(int value)
{
    return AppendInts(&value, 1);
}

bool Writer::AppendFloat(float value)
{
    return AppendFloats(&value, 1);
}

bool Writer::AppendInts(const int* values, int n)
{
    return n >= 0 && (n == 0 || values) && AppendValues(Ints(values, n));
}

bool Writer::AppendFloats(const float* values, int n)
{
    return n >= 0 && (n == 0 || values) && AppendValues(Floats(values, n));
}

bool Writer::WriteString(std::string_view key, std::string_view text)
{
    return IsWritableString(text) && WriteEntry(key, Quoted(text));
}

bool Writer::WriteInt(std::string_view key, int value)
{
    return WriteInts(key, &value, 1);
}

bool Writer::WriteFloat(std::string_view key, float value)
{
    return WriteFloats(key, &value, 1);
}

bool Writer::WriteInts(std::string_view key, const int* values, int n)
{
    return n >= 0 && (n == 0 || values) && WriteEntry(key, Ints(values, n));
}

bool Writer::WriteFloats(std::string_view key, const float* values, int n)
{
    return n >= 0 && (n == 0 || values) && WriteEntry(key, Floats(values, n));
}

} // namespace ABlockCreator
