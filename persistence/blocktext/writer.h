#pragma once

#include <string>
#include <string_view>

#include "platform/export.h"

namespace ABlockCreator
{

class OutputStream;

// Writes the block text format: entries "key value value" and named blocks
//
//   Outer
//   {
//     key "text" 3 1.500000
//   }
//
// Integers go out as " %d", floats as " %f" and strings as " \"%s\"", always
// in the C numeric locale. Lines are ended lazily (the next name or brace
// starts a new one), each by a single line feed.
//
// Every operation returns false when nothing was written. Besides a missing
// stream or a call out of place, that is the case for anything the reader
// could not give back as written: a key that is empty, holds a space, a line
// break or a NUL, or starts with a brace or "//"; a string holding a double
// quote, a line break or a NUL; and a line longer than kMaxLineLength. Such a
// write leaves the output as it was, so a saver can stop and name the value.
class BLOCKTEXT_API Writer
{
public:
    // `indent` is written once per open block at the start of each line
    // (documents use two spaces); null or empty means none. The stream is
    // not owned.
    explicit Writer(const char* indent = nullptr, OutputStream* stream = nullptr);
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Closes an attached stream first (as Close), then keeps `stream` if it
    // reports open. True when a stream is attached.
    bool Attach(OutputStream* stream);
    // Ends the current line and every open block, closes the stream and
    // forgets it. False when there was no open stream or the final text
    // could not be written.
    bool Close();
    bool IsAttached() const;
    // Number of open blocks.
    int GetDepth() const { return depth_; }

    // Starts a line with `name`, after which values may be appended and a
    // block may be opened.
    bool WriteName(std::string_view name);
    // Opens a block under the name just written.
    bool BeginBlock();
    bool EndBlock();
    bool WriteBlock(std::string_view name);

    // Values on the line of the name just written.
    bool AppendString(std::string_view text);
    bool AppendInt(int value);
    bool AppendFloat(float value);
    // All n values or none; n must not be negative.
    bool AppendInts(const int* values, int n);
    bool AppendFloats(const float* values, int n);

    // A whole entry: the key and its values, or nothing.
    bool WriteString(std::string_view key, std::string_view text);
    bool WriteInt(std::string_view key, int value);
    bool WriteFloat(std::string_view key, float value);
    bool WriteInts(std::string_view key, const int* values, int n);
    bool WriteFloats(std::string_view key, const float* values, int n);

    // The line primitives the operations above are made of.
    bool NewLine();
    bool Indent();

private:
    bool IsUsable() const;
    bool CanAppend() const;
    size_t IndentWidth(int depth) const;
    bool Put(std::string_view text);
    // The start of a new line at `depth` in pending_: the line feed ending
    // the current line, if anything is on it, and the indent.
    void StartLine(int depth);
    // Writes pending_ as one piece; `ended` when it ends with its line feed,
    // otherwise a name stays open on the line.
    bool PutLine(bool ended);
    // `values` appends the formatted values to pending_. Both write nothing
    // when the line would grow too long.
    template <typename Values>
    bool AppendValues(Values values);
    template <typename Values>
    bool WriteEntry(std::string_view key, Values values);

    OutputStream* stream_ = nullptr;
    std::string indent_;
    int depth_ = 0;
    bool atLineStart_ = true;
    bool nameOpen_ = false;
    size_t lineLength_ = 0;
    // The text of the operation under way, written to the stream at once.
    std::string pending_;
    // The indent string repeated for the deepest line so far.
    std::string indents_;
};

} // namespace ABlockCreator
