/*
 * Implements the byte string and its list over std::string and std::vector. Callers pass signed
 * ints, so an index or count is range-checked or clamped before it becomes a size_t, where a
 * negative would turn huge. Searches report npos as -1. Case changes touch ASCII letters only,
 * leaving UTF-8 multibyte sequences intact. Left, Right and Mid return copies, while the Make,
 * Trim and Replace methods edit text_ in place.
 */
#include "platform/cstring.h"

#include <algorithm>
#include <cstdarg>

#include "platform/format.h"

namespace
{

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Brings value into 0..size: with size 5, -1 gives 0 and 9 gives 5.
size_t Clamp(int value, size_t size)
{
    if (value < 0)
        return 0;
    return std::min(static_cast<size_t>(value), size);
}

constexpr std::string_view kWhitespace = " \t\r\n";

} // namespace

// Takes exactly length bytes, zero bytes included, so text must have that many readable.
CString::CString(const char* text, int length)
{
    if (text && length > 0)
        text_.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat)
{
    if (repeat > 0)
        text_.assign(static_cast<size_t>(repeat), ch);
}

char CString::GetAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= text_.size())
        return '\0';
    return text_[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch)
{
    if (index >= 0 && static_cast<size_t>(index) < text_.size())
        text_[static_cast<size_t>(index)] = ch;
}

int CString::Compare(std::string_view other) const
{
    const int c = std::string_view(text_).compare(other);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::CompareNoCase(std::string_view other) const
{
    const size_t n = std::min(text_.size(), other.size());
    for (size_t i = 0; i < n; ++i)
    {
        // Compared as unsigned, so bytes above 0x7F sort after ASCII whether or not char is
        // signed, as in Compare.
        const unsigned char a = static_cast<unsigned char>(FoldAscii(text_[i]));
        const unsigned char b = static_cast<unsigned char>(FoldAscii(other[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    // The common part is equal, so the shorter string sorts first: "ab" before "ABC".
    if (text_.size() == other.size())
        return 0;
    return text_.size() < other.size() ? -1 : 1;
}

CString& CString::operator+=(const CString& more)
{
    text_ += more.text_;
    return *this;
}

CString& CString::operator+=(const char* more)
{
    if (more)
        text_ += more;
    return *this;
}

CString& CString::operator+=(char ch)
{
    text_ += ch;
    return *this;
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || static_cast<size_t>(start) >= text_.size())
        return -1;
    const size_t at = text_.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(std::string_view sub, int start) const
{
    // Unlike the char search, start may equal the length: an empty sub is then found at the end,
    // so "abc" from 3 gives 3.
    if (start < 0 || static_cast<size_t>(start) > text_.size())
        return -1;
    const size_t at = text_.find(sub, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const
{
    const size_t at = text_.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(std::string_view chars) const
{
    const size_t at = text_.find_first_of(chars);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const
{
    return CString(text_.substr(0, Clamp(count, text_.size())));
}

CString CString::Right(int count) const
{
    const size_t n = Clamp(count, text_.size());
    return CString(text_.substr(text_.size() - n));
}

CString CString::Mid(int first) const
{
    const size_t from = Clamp(first, text_.size());
    return CString(text_.substr(from));
}

CString CString::Mid(int first, int count) const
{
    const size_t from = Clamp(first, text_.size());
    // The count is limited to what remains after from: Mid(3, 10) of "hello" takes 2 bytes, "lo".
    // Since from never exceeds the size, substr cannot throw.
    return CString(text_.substr(from, Clamp(count, text_.size() - from)));
}

CString& CString::MakeUpper()
{
    for (char& c : text_)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : text_)
        c = FoldAscii(c);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(text_.begin(), text_.end());
    return *this;
}

CString& CString::TrimLeft()
{
    return TrimLeft(kWhitespace);
}

CString& CString::TrimRight()
{
    return TrimRight(kWhitespace);
}

CString& CString::Trim()
{
    // Trimming the right end first leaves fewer bytes for the left erase to move.
    TrimRight();
    return TrimLeft();
}

CString& CString::TrimLeft(std::string_view chars)
{
    const size_t first = text_.find_first_not_of(chars);
    text_.erase(0, first == std::string::npos ? text_.size() : first);
    return *this;
}

CString& CString::TrimRight(std::string_view chars)
{
    const size_t last = text_.find_last_not_of(chars);
    // Nothing but trimmed characters gives npos and empties the string; otherwise the last kept
    // byte stays: " ab " has last 2 and is cut from 3.
    text_.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

int CString::Replace(char from, char to)
{
    int n = 0;
    for (char& c : text_)
        if (c == from)
        {
            c = to;
            ++n;
        }
    return n;
}

int CString::Replace(std::string_view from, std::string_view to)
{
    // An empty pattern would match at pos without moving it, and the loop below would not end.
    if (from.empty())
        return 0;
    int n = 0;
    std::string out;
    size_t pos = 0;
    // The search resumes after each match in the old text, so inserted text is not searched again:
    // replacing "aa" by "b" in "aaa" gives "ba".
    for (size_t at; (at = text_.find(from, pos)) != std::string::npos; pos = at + from.size())
    {
        out.append(text_, pos, at - pos);
        out.append(to);
        ++n;
    }
    if (n)
    {
        // The tail after the last match is still to be copied. text_ stays unchanged until here,
        // so from and to may be views into it.
        out.append(text_, pos);
        text_ = std::move(out);
    }
    return n;
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The new text is complete before text_ changes, so this string's own GetString() may be among
    // the arguments.
    text_ = Platform::FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    text_ += Platform::FormatV(format, args);
    va_end(args);
}

CString CString::Formatted(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    CString out(Platform::FormatV(format, args));
    va_end(args);
    return out;
}

void CStringList::AddTail(const CStringList& other)
{
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
}

// Later items move down one index, so a loop counting upwards must stay at the same index after a
// removal.
bool CStringList::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return false;
    items_.erase(items_.begin() + index);
    return true;
}

int CStringList::Find(std::string_view s) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].view() == s)
            return static_cast<int>(i);
    return -1;
}
