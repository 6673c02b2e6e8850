/*
 * Routes messages to one process-wide sink, which is borrowed and so must be removed before it is
 * destroyed.
 */
#include "platform/message_box.h"

namespace Platform
{

namespace
{

MessageSink* g_sink = nullptr;

int DefaultAnswer(unsigned style)
{
    // Masking drops the icon bits: MsgYesNo with MsgIconQuestion is 0x24, which becomes 0x4 and
    // answers No.
    switch (style & kMsgButtonsMask)
    {
    case MsgYesNo:
        return AnswerNo;
    case MsgYesNoCancel:
    case MsgOkCancel:
        return AnswerCancel;
    default:
        return AnswerOk;
    }
}

} // namespace

void SetMessageSink(MessageSink* sink)
{
    g_sink = sink;
}

MessageSink* GetMessageSink()
{
    return g_sink;
}

int ShowMessage(const CString& text, const CString& caption, unsigned style)
{
    return g_sink ? g_sink->Show(text, caption, style) : DefaultAnswer(style);
}

int MessageRecorder::Show(const CString& text, const CString& caption, unsigned style)
{
    messages_.push_back({text, caption, style});
    // The index moves only while answers remain, so answers queued later are still used.
    return nextAnswer_ < answers_.size() ? answers_[nextAnswer_++] : AnswerOk;
}

} // namespace Platform
