#pragma once

#include <vector>

#include "platform/cstring.h"

// Messages for the user go through a sink: the program installs one that
// shows a message box, tests install a recorder. Without a sink a message is
// dropped and the default answer is returned.
namespace Platform
{

// Button sets and icons, combinable as in the classic message box call.
enum MessageStyle : unsigned
{
    MsgOk = 0x0,
    MsgOkCancel = 0x1,
    MsgYesNoCancel = 0x3,
    MsgYesNo = 0x4,
    MsgIconError = 0x10,
    MsgIconQuestion = 0x20,
    MsgIconWarning = 0x30,
    MsgIconInformation = 0x40,
};

constexpr unsigned kMsgButtonsMask = 0xF;
constexpr unsigned kMsgIconMask = 0xF0;

// The button the user chose.
enum MessageAnswer : int
{
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerYes = 6,
    AnswerNo = 7,
};

class PLATFORM_API MessageSink
{
public:
    virtual ~MessageSink() = default;
    virtual int Show(const CString& text, const CString& caption, unsigned style) = 0;
};

// The caller keeps ownership; null removes the sink.
PLATFORM_API void SetMessageSink(MessageSink* sink);
PLATFORM_API MessageSink* GetMessageSink();

// Shows through the current sink. Without one the answer is the choice that
// changes nothing: Ok, No, or Cancel where there is a Cancel button.
PLATFORM_API int ShowMessage(const CString& text, const CString& caption, unsigned style = MsgOk);

// Records every message and answers with a scripted choice.
class PLATFORM_API MessageRecorder : public MessageSink
{
public:
    struct Entry
    {
        CString text;
        CString caption;
        unsigned style = 0;
    };

    int Show(const CString& text, const CString& caption, unsigned style) override;

    // Answers returned in order; once used up, AnswerOk.
    void QueueAnswer(int answer) { answers_.push_back(answer); }
    const std::vector<Entry>& Messages() const { return messages_; }
    void Clear() { messages_.clear(); }

private:
    std::vector<Entry> messages_;
    std::vector<int> answers_;
    size_t nextAnswer_ = 0;
};

// Installs a sink for the lifetime of the object.
class PLATFORM_API ScopedMessageSink
{
public:
    explicit ScopedMessageSink(MessageSink& sink) : previous_(GetMessageSink())
    {
        SetMessageSink(&sink);
    }
    ~ScopedMessageSink() { SetMessageSink(previous_); }
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    MessageSink* previous_;
};

} // namespace Platform
