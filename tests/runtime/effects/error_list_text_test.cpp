/*
 * Pins the exact text made from three message lists. A list with messages gives a heading, one
 * line per message and a closing blank line, while an empty list gives nothing, so three empty
 * lists give an empty text. One test passes the lists directly, the other goes through an
 * ExportErrors.
 */
#include <gtest/gtest.h>
#include <initializer_list>

#include "runtime/effects/error_list_text.h"
#include "runtime/effects/export_errors.h"

namespace
{

CStringList List(std::initializer_list<const char*> items)
{
    CStringList out;
    for (const char* item : items)
        out.AddTail(item);
    return out;
}

TEST(ErrorListText, ShowsTheSectionsThatHaveMessagesFatalFirst)
{
    struct Case
    {
        CStringList fatal, errors, warnings;
        const char* text;
    };
    const Case cases[] = {
        {List({"Texture missing."}), List({}), List({"Rate clamped."}),
         "Fatal error(s):\nTexture missing.\n\nWarning(s):\nRate clamped.\n\n"},
        {List({"a", "b"}), List({"c"}), List({"d", "e"}),
         "Fatal error(s):\na\nb\n\nError(s):\nc\n\nWarning(s):\nd\ne\n\n"},
        {List({}), List({"only"}), List({}), "Error(s):\nonly\n\n"},
        {List({}), List({}), List({}), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Flarion::ErrorListText(c.fatal, c.errors, c.warnings), CString(c.text));
}

TEST(ErrorListText, TakesEachListOfAnExportInItsOwnSection)
{
    Flarion::ExportErrors errors;
    EXPECT_TRUE(errors.IsEmpty());
    // Added in the reverse of the printed order, so the text matches only if sections follow
    // severity, not time of adding.
    errors.AddWarning("w");
    errors.AddError("e");
    errors.AddFatalError("f");
    EXPECT_FALSE(errors.IsEmpty());
    EXPECT_EQ(Flarion::ErrorListText(errors),
              CString("Fatal error(s):\nf\n\nError(s):\ne\n\nWarning(s):\nw\n\n"));
}

} // namespace
