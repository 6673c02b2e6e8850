#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

// The system's string: UTF-8 bytes, indices and lengths in bytes. It keeps
// the operations the code base grew up with (GetLength, Left, Mid, Find,
// Format ...) over a std::string. Out-of-range arguments are clamped rather
// than undefined: Left(-1) is empty, Mid(100) of a short string is empty.
class PLATFORM_API CString
{
public:
    CString() = default;
    CString(const char* text) : text_(text ? text : "") {}
    CString(const char* text, int length);
    CString(std::string text) : text_(std::move(text)) {}
    CString(std::string_view text) : text_(text) {}
    CString(char ch, int repeat);

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }

    const char* GetString() const { return text_.c_str(); }
    const char* c_str() const { return text_.c_str(); }
    const std::string& str() const { return text_; }
    std::string_view view() const { return text_; }
    explicit operator std::string() const { return text_; }
    operator std::string_view() const noexcept { return text_; }

    // Bounds-checked: an index outside the string reads as '\0' and writes nothing.
    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch);

    // strcmp-style results: < 0, 0, > 0. NoCase folds ASCII letters only.
    int Compare(std::string_view other) const;
    int CompareNoCase(std::string_view other) const;

    friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
    friend bool operator==(const CString& a, const char* b) { return a.text_ == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b)
    {
        return a.text_ <=> b.text_;
    }

    CString& operator+=(const CString& more);
    CString& operator+=(const char* more);
    CString& operator+=(char ch);
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend CString operator+(CString a, const char* b) { return a += b; }
    friend CString operator+(const char* a, const CString& b) { return CString(a) += b; }
    friend CString operator+(CString a, char b) { return a += b; }

    // -1 when absent; a start outside the string finds nothing.
    int Find(char ch, int start = 0) const;
    int Find(std::string_view sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(std::string_view chars) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Without arguments these trim spaces, tabs, carriage returns and line feeds.
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim();
    CString& TrimLeft(std::string_view chars);
    CString& TrimRight(std::string_view chars);

    // Returns how many occurrences were replaced; an empty pattern replaces nothing.
    int Replace(char from, char to);
    int Replace(std::string_view from, std::string_view to);

    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    static CString Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

private:
    std::string text_;
};

template <>
struct std::hash<CString>
{
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>{}(s.str()); }
};

// An ordered list of strings (effect type names, export filters, messages).
class PLATFORM_API CStringList
{
public:
    void AddTail(const CString& s) { items_.push_back(s); }
    void AddHead(const CString& s) { items_.insert(items_.begin(), s); }
    void AddTail(const CStringList& other);
    void RemoveAll() { items_.clear(); }
    // false when the index is out of range.
    bool RemoveAt(int index);

    int GetCount() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }

    // The index must be valid (0 <= index < GetCount()).
    const CString& GetAt(int index) const { return items_[static_cast<size_t>(index)]; }
    CString& GetAt(int index) { return items_[static_cast<size_t>(index)]; }
    const CString& GetHead() const { return items_.front(); }
    const CString& GetTail() const { return items_.back(); }

    // Index of the first case-sensitive match, or -1.
    int Find(std::string_view s) const;

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    friend bool operator==(const CStringList&, const CStringList&) = default;

private:
    std::vector<CString> items_;
};
