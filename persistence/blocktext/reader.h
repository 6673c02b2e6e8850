#pragma once

#include <string_view>
#include <vector>

#include "persistence/blocktext/line_limit.h"
#include "platform/cstring.h"
#include "platform/export.h"

namespace ABlockCreator
{

class InputStream;

// Reads the block text format written by Writer, and hand-written files of
// the same shape. The reader always works inside a current block (the whole
// stream at first): it finds entries by key there, skips nested blocks it is
// not asked to enter, however deep, and reads values from the entry it
// stopped at.
//
// Lines lose leading and trailing spaces, carriage returns and line feeds
// (not tabs); empty lines and lines starting with "//" are ignored. A brace
// counts only as the first character of a line.
//
// Searches run forward, so keys are cheapest to read in the order in which
// they were written; `wrap` searches the rest of the block and then its
// start. A failed search leaves the reader at the end of the current block,
// from where only LeaveBlock and Rewind lead on.
//
// Every operation fails while no open stream is attached. Nothing is ever
// read past the line buffer or the caller's buffer; keys and values longer
// than the caller's buffer are truncated.
class BLOCKTEXT_API Reader
{
public:
    // Blocks nested deeper than this are not entered (EnterBlock fails, and
    // the block is skipped like any other); damaged input cannot make the
    // reader's memory grow without bound.
    static constexpr int kMaxEnteredBlocks = 1024;

    // The stream is not owned.
    explicit Reader(InputStream* stream = nullptr);
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Detaches an attached stream first, then keeps `stream` if it reports
    // open. Reading goes on from where the stream stands; the outermost
    // block, to which Rewind returns, starts at position 0. True when a
    // stream is attached.
    bool Attach(InputStream* stream);
    // Closes the stream, forgets it and starts again outside every block.
    // False when no stream was attached.
    bool Detach();
    bool IsAttached() const;

    // The key of the next entry of the current block (the text up to the
    // first space); the rest of its line stays for the value reads.
    bool ReadKey(char* buffer, int size);
    bool ReadKey(CString& key);

    // Moves to the next entry of the current block whose text begins with
    // `key` (case-sensitive, prefix only: "Property" also finds
    // "PropertyGroup") and leaves the rest of that line, after the key, for
    // the value reads.
    bool Find(std::string_view key, bool wrap = false);
    // Enters the block whose "{" line follows the entry just read.
    bool EnterBlock();
    // Skips the rest of the current block and continues in the enclosing one
    // after it. At the end of the stream it rewinds the current block and
    // fails.
    bool LeaveBlock();
    bool OpenBlock(std::string_view name, bool wrap = false);
    // Back to the start of the current block.
    bool Rewind();

    // The next value of the entry. A string in double quotes is the text
    // between them (or, with no closing quote, the rest of the line);
    // otherwise it is the whole rest of the line. A number is the text up
    // to the next space, read as atoi/atof do in the C locale: text that is
    // no number gives 0, integers beyond the int range saturate, floats
    // beyond the float range become infinite.
    bool StringValue(char* buffer, int size);
    bool StringValue(CString& value);
    bool IntValue(int& value);
    bool FloatValue(float& value);

    // Find (key, wrap), then the value(s). The multi-value forms are true
    // only when all n values were read; those read before a failure are
    // stored. ReadBool is true for any integer but 0.
    bool ReadString(std::string_view key, char* buffer, int size, bool wrap = false);
    bool ReadString(std::string_view key, CString& value, bool wrap = false);
    bool ReadInt(std::string_view key, int& value, bool wrap = false);
    bool ReadFloat(std::string_view key, float& value, bool wrap = false);
    bool ReadInts(std::string_view key, int* values, int n, bool wrap = false);
    bool ReadFloats(std::string_view key, float* values, int n, bool wrap = false);
    bool ReadBool(std::string_view key, bool& value, bool wrap = false);

private:
    bool IsUsable() const;
    void Reset();
    bool NextLine();
    bool NextEntry();
    bool SearchForward(std::string_view key);
    bool TakeKey(std::string_view& key);
    bool TakeString(std::string_view& value);
    bool TakeNumberText(std::string_view& text);
    void SkipBlanks();
    // The unread rest of the current line.
    std::string_view Rest() const { return {cursor_, static_cast<size_t>(lineEnd_ - cursor_)}; }

    InputStream* stream_ = nullptr;
    char line_[kLineBufferSize];
    // The unread rest of the current line inside line_, or null when the
    // line is used up.
    char* cursor_ = nullptr;
    // The end of the current line's text inside line_ (its terminator).
    char* lineEnd_ = line_;
    // The current line has just been read and nothing of it consumed.
    bool fresh_ = false;
    // 0 in the current block, above 0 inside nested blocks being skipped,
    // -1 once the current block's closing brace has been read.
    long long depth_ = 0;
    // Stream position just after the current block's "{" line.
    long blockStart_ = 0;
    std::vector<long> enclosingStarts_;
    // While a wrapped search runs: no line starting at or after this
    // position is read; -1 otherwise.
    long stopAt_ = -1;
};

} // namespace ABlockCreator
