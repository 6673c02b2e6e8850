/*
 * Builds the value texts of the choice dialog and turns a file filter separated by bars into Qt's
 * form. The filter is first split into fields, which are then read as pairs of description and
 * patterns. The functions keep no state between calls.
 */
#include "attrview/editor_text.h"

#include <vector>

namespace PLib
{

unsigned FlagBitIndex(uint32_t v)
{
    // Each mask covers the bit positions whose index contains that weight: for 8, which is bit 3,
    // the first two masks hit and give 1 + 2 = 3.
    unsigned index = 0;
    if (v & 0xAAAAAAAAu)
        index += 1;
    if (v & 0xCCCCCCCCu)
        index += 2;
    if (v & 0xF0F0F0F0u)
        index += 4;
    if (v & 0xFF00FF00u)
        index += 8;
    if (v >= 0x10000u)
        index += 16;
    return index;
}

CString FlagEnumValueText(bool singleChoice, uint32_t v)
{
    if (singleChoice)
        return CString::Formatted("%d (%x)", static_cast<int>(v), v);
    return CString::Formatted("%u (%x)", FlagBitIndex(v), v);
}

namespace
{

// The patterns of one filter entry in Qt's form.
CString QtPatterns(const CString& patterns)
{
    CString out;
    int start = 0;
    while (start <= patterns.GetLength())
    {
        int end = patterns.Find(';', start);
        if (end < 0)
            end = patterns.GetLength();
        CString one = patterns.Mid(start, end - start);
        one.Trim();
        if (one == "*.*")
            one = "*";
        if (!one.IsEmpty())
        {
            if (!out.IsEmpty())
                out += ' ';
            out += one;
        }
        start = end + 1;
    }
    return out.IsEmpty() ? CString("*") : out;
}

} // namespace

CString TranslateFileFilter(const CString& filter)
{
    std::vector<CString> fields;
    int start = 0;
    while (start < filter.GetLength())
    {
        int end = filter.Find('|', start);
        if (end < 0)
            end = filter.GetLength();
        fields.push_back(filter.Mid(start, end - start));
        start = end + 1;
    }
    CString out;
    for (size_t i = 0; i < fields.size(); i += 2)
    {
        const CString& description = fields[i];
        // "||" ends the list.
        if (description.IsEmpty())
            break;
        // With an odd number of fields the last description has no patterns; QtPatterns turns the
        // empty text into "*".
        const CString patterns = i + 1 < fields.size() ? fields[i + 1] : CString();
        if (!out.IsEmpty())
            out += ";;";
        out += description;
        out += " (";
        out += QtPatterns(patterns);
        out += ")";
    }
    return out;
}

} // namespace PLib
