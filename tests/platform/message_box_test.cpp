/*
 * Checks that ShowMessage hands its text to the installed sink and returns the sink's answer, and
 * that without a sink it picks the answer that declines.
 */
#include <gtest/gtest.h>

#include "platform/message_box.h"

using namespace Platform;

namespace
{

TEST(MessageBoxTest, RecorderCapturesAndAnswers)
{
    MessageRecorder recorder;
    recorder.QueueAnswer(AnswerNo);
    {
        ScopedMessageSink scope(recorder);
        EXPECT_EQ(ShowMessage("Save changes?", "Flarions", MsgYesNoCancel | MsgIconQuestion),
                  AnswerNo);
        // The single queued answer is used up, so the recorder falls back to AnswerOk.
        EXPECT_EQ(ShowMessage("Done.", "Flarions"), AnswerOk);
    }
    ASSERT_EQ(recorder.Messages().size(), 2u);
    EXPECT_EQ(recorder.Messages()[0].text, "Save changes?");
    EXPECT_EQ(recorder.Messages()[0].style & kMsgButtonsMask, unsigned(MsgYesNoCancel));
    // Leaving the scope uninstalled the recorder.
    EXPECT_EQ(GetMessageSink(), nullptr);
}

TEST(MessageBoxTest, WithoutASinkTheAnswerChangesNothing)
{
    EXPECT_EQ(ShowMessage("x", "y", MsgOk), AnswerOk);
    EXPECT_EQ(ShowMessage("x", "y", MsgYesNo), AnswerNo);
    EXPECT_EQ(ShowMessage("x", "y", MsgYesNoCancel), AnswerCancel);
    EXPECT_EQ(ShowMessage("x", "y", MsgOkCancel), AnswerCancel);
}

} // namespace
