/*
 * Writes and reads the short header block at the front of a recovery file. WriteHeader escapes the
 * path and the title so that no quote or control byte can break the block text, and ReadHeader
 * turns them back. Reading insists on the block name, the version and the saved time, but gets by
 * without path and title. The caller's header is assigned only at the very end, so a failed read
 * leaves it unchanged.
 */
#include "editor/recovery_file.h"

#include <charconv>

#include "editor/doc_template.h"
#include "persistence/blocktext/memory_input_stream.h"
#include "persistence/blocktext/reader.h"
#include "persistence/blocktext/string_output_stream.h"
#include "persistence/blocktext/writer.h"
#include "platform/paths.h"

namespace RecoveryFile
{

namespace
{

// The '%' must be escaped too, or a file name containing "%41" would come back with an "A". The
// byte is unsigned because UTF-8 bytes from 0x80 up could be negative as char and pass for control
// characters.
bool NeedsEscape(unsigned char byte)
{
    return byte == '%' || byte == '"' || byte < 0x20 || byte == 0x7F;
}

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

} // namespace

std::string Escape(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text)
    {
        const auto byte = static_cast<unsigned char>(ch);
        if (NeedsEscape(byte))
        {
            out += '%';
            // High half first: a double quote, 0x22, becomes "%22" and a line feed, 0x0A, becomes
            // "%0A".
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
        else
            out += ch;
    }
    return out;
}

std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Two more characters must follow, so the '%' in "50%" is copied as it stands. After a
        // match the index skips the digits and the decoded byte is not looked at again: "%2541"
        // gives "%41", not "A".
        if (text[i] == '%' && i + 2 < text.size())
        {
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high >= 0 && low >= 0)
            {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string WriteHeader(const RecoveryHeader& header)
{
    ABlockCreator::StringOutputStream stream;
    ABlockCreator::Writer writer("  ", &stream);
    writer.WriteBlock(kBlockName);
    writer.WriteInt("version", kVersion);
    writer.WriteString("document", Escape(header.documentPath.view()));
    writer.WriteString("title", Escape(header.title.view()));
    writer.WriteString("saved", std::to_string(header.savedAt));
    writer.EndBlock();
    writer.Close();
    // The line feed puts the document's own block on a new line, as RecoveryStore::Save writes it
    // straight after this text.
    return stream.GetText() + "\n";
}

bool ReadHeader(std::string_view text, RecoveryHeader& header)
{
    ABlockCreator::MemoryInputStream stream(text);
    ABlockCreator::Reader reader(&stream);
    // The header comes first: a block further down is no header of this
    // file.
    CString key;
    if (!reader.ReadKey(key) || key != kBlockName || !reader.EnterBlock())
        return false;
    int version = 0;
    // Versions above kVersion are accepted as well, provided the keys read below are there.
    if (!reader.ReadInt("version", version, true) || version < 1)
        return false;
    CString saved;
    if (!reader.ReadString("saved", saved, true))
        return false;
    const char* first = saved.c_str();
    const char* last = first + saved.GetLength();
    int64_t savedAt = 0;
    const auto [end, error] = std::from_chars(first, last, savedAt);
    // The whole string must be one number: "12x" stops before the end, while an empty or
    // overflowing value sets the error.
    if (error != std::errc() || end != last)
        return false;

    // Starts from empty fields, so a missing path comes out empty and does not keep what the
    // caller's header held before.
    RecoveryHeader read;
    read.savedAt = savedAt;
    CString value;
    if (reader.ReadString("document", value, true))
        read.documentPath = Unescape(value.view());
    if (reader.ReadString("title", value, true) && !value.IsEmpty())
        read.title = Unescape(value.view());
    else
        read.title = read.documentPath.IsEmpty() ? CString(DocTemplate::kNewFileName)
                                                 : Platform::PathFindFileName(read.documentPath);
    header = read;
    return true;
}

} // namespace RecoveryFile
