/*
 * Checks the loader's message list by recording into it directly, without a document.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "persistence/document/abc_load.h"

namespace
{

using Flarion::ABCLoad;

// The loader keeps its messages in the order recorded; only a fatal error
// makes the load fail.
TEST(DocumentStateTest, RecordsMessagesWithTheirLevels)
{
    ABCLoad load;
    load.RecordError(ABCLoad::Warning, "Unknown property 'A', group 'G' in 'O'.");
    load.RecordError(ABCLoad::Error, "second");
    EXPECT_FALSE(load.HasFatalError());
    // A warning follows the fatal error, so the check below would fail if only the last message's
    // level counted.
    load.RecordError(ABCLoad::FatalError, "third");
    load.RecordError(ABCLoad::Warning, "fourth");
    EXPECT_TRUE(load.HasFatalError());

    std::vector<std::pair<int, std::string>> messages;
    for (const ABCLoad::Message& m : load.GetMessages())
        messages.emplace_back(m.level, m.text.str());
    // The numbers pin the values of the levels: Warning 0, Error 1, FatalError 2.
    EXPECT_EQ(messages, (std::vector<std::pair<int, std::string>>{
                            {0, "Unknown property 'A', group 'G' in 'O'."},
                            {1, "second"},
                            {2, "third"},
                            {0, "fourth"}}));

    // Clearing must also undo the fatal state, not just empty the list.
    load.ClearMessages();
    EXPECT_TRUE(load.GetMessages().IsEmpty());
    EXPECT_FALSE(load.HasFatalError());
}

} // namespace
