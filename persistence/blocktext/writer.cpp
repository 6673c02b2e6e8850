#include "persistence/blocktext/writer.h"

#include <climits>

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
    return key.find_first_of(std::string_view(" \r\n\0", 4)) == std::string_view::npos;
}

// Strings have no escapes: a quote would end the value early and a line
// break would start a new entry.
bool IsWritableString(std::string_view text)
{
    return text.find_first_of(std::string_view("\"\r\n\0", 4)) == std::string_view::npos;
}

std::string QuotedValue(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 3);
    out += " \"";
    out += text;
    out += '"';
    return out;
}

std::string IntValues(const int* values, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += Platform::Format(" %d", values[i]);
    return out;
}

std::string FloatValues(const float* values, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += Platform::Format(" %f", static_cast<double>(values[i]));
    return out;
}

constexpr size_t kMaxLine = static_cast<size_t>(kMaxLineLength);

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

bool Writer::WriteName(std::string_view name)
{
    if (!IsUsable() || !IsWritableKey(name) || IndentWidth(depth_) + name.size() > kMaxLine)
        return false;
    if (!atLineStart_ && !NewLine())
        return false;
    if (!Indent() || !Put(name))
        return false;
    nameOpen_ = true;
    return true;
}

bool Writer::BeginBlock()
{
    if (!IsUsable() || !nameOpen_ || depth_ == INT_MAX || IndentWidth(depth_) + 1 > kMaxLine)
        return false;
    if (!atLineStart_ && !NewLine())
        return false;
    if (!Indent() || !Put("{") || !NewLine())
        return false;
    ++depth_;
    return true;
}

bool Writer::EndBlock()
{
    if (!IsUsable() || depth_ <= 0)
        return false;
    if (!atLineStart_ && !NewLine())
        return false;
    --depth_;
    return Indent() && Put("}") && NewLine();
}

bool Writer::WriteBlock(std::string_view name)
{
    return WriteName(name) && BeginBlock();
}

bool Writer::AppendFormatted(std::string_view values)
{
    if (!CanAppend() || lineLength_ + values.size() > kMaxLine)
        return false;
    return Put(values);
}

bool Writer::AppendString(std::string_view text)
{
    return CanAppend() && IsWritableString(text) && AppendFormatted(QuotedValue(text));
}

bool Writer::AppendInt(int value)
{
    return CanAppend() && AppendFormatted(IntValues(&value, 1));
}

bool Writer::AppendFloat(float value)
{
    return CanAppend() && AppendFormatted(FloatValues(&value, 1));
}

bool Writer::AppendInts(const int* values, int n)
{
    if (!CanAppend() || n < 0 || (n > 0 && !values))
        return false;
    return AppendFormatted(IntValues(values, n));
}

bool Writer::AppendFloats(const float* values, int n)
{
    if (!CanAppend() || n < 0 || (n > 0 && !values))
        return false;
    return AppendFormatted(FloatValues(values, n));
}

bool Writer::WriteEntry(std::string_view key, std::string_view values)
{
    // Checked before the key goes out, so a refused entry leaves no trace.
    if (!IsUsable() || !IsWritableKey(key) ||
        IndentWidth(depth_) + key.size() + values.size() > kMaxLine)
        return false;
    return WriteName(key) && AppendFormatted(values);
}

bool Writer::WriteString(std::string_view key, std::string_view text)
{
    return IsWritableString(text) && WriteEntry(key, QuotedValue(text));
}

bool Writer::WriteInt(std::string_view key, int value)
{
    return WriteEntry(key, IntValues(&value, 1));
}

bool Writer::WriteFloat(std::string_view key, float value)
{
    return WriteEntry(key, FloatValues(&value, 1));
}

bool Writer::WriteInts(std::string_view key, const int* values, int n)
{
    if (n < 0 || (n > 0 && !values))
        return false;
    return WriteEntry(key, IntValues(values, n));
}

bool Writer::WriteFloats(std::string_view key, const float* values, int n)
{
    if (n < 0 || (n > 0 && !values))
        return false;
    return WriteEntry(key, FloatValues(values, n));
}

} // namespace ABlockCreator
