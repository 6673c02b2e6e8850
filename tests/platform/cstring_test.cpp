/*
 * Fixes the edge behaviour of CString and CStringList that callers can lean on: out-of-range
 * positions are clamped or ignored, a failed search gives -1, and a null pointer makes an empty
 * string. The editing calls change the string in place, so the expectations within a test build on
 * the steps before them.
 */
#include <gtest/gtest.h>

#include "platform/cstring.h"

namespace
{

TEST(CStringTest, SlicesClampOutOfRangeArguments)
{
    // Six characters, at indexes 0 to 5: Mid(6) starts just past the end and is empty, while
    // Mid(4, 99) is cut to the two that are left. A negative start counts as 0, a negative count
    // as nothing.
    const CString s("Railix");
    struct Case
    {
        CString got;
        const char* want;
    } cases[] = {
        {s.Left(3), "Rai"},   {s.Left(0), ""},    {s.Left(-1), ""},        {s.Left(99), "Railix"},
        {s.Right(2), "ix"},   {s.Right(-5), ""},  {s.Right(99), "Railix"}, {s.Mid(2), "ilix"},
        {s.Mid(6), ""},       {s.Mid(99), ""},    {s.Mid(-3), "Railix"},   {s.Mid(1, 3), "ail"},
        {s.Mid(4, 99), "ix"}, {s.Mid(2, -1), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(CStringTest, FindAndCompare)
{
    const CString s("PropertyGroup Property");
    EXPECT_EQ(s.Find("Property"), 0);
    EXPECT_EQ(s.Find("Property", 1), 14);
    EXPECT_EQ(s.Find("Missing"), -1);
    EXPECT_EQ(s.Find('y'), 7);
    EXPECT_EQ(s.Find('y', 99), -1);
    EXPECT_EQ(s.Find("", 22), 22);
    EXPECT_EQ(s.ReverseFind('P'), 14);
    // The argument is a set of characters and the earliest hit wins: 'G' at 8 comes before the
    // space at 13.
    EXPECT_EQ(s.FindOneOf(" G"), 8);

    EXPECT_EQ(CString("abc").Compare("abd"), -1);
    EXPECT_EQ(CString("abc").Compare("abc"), 0);
    EXPECT_EQ(CString("abcd").Compare("abc"), 1);
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    EXPECT_EQ(CString("ab").CompareNoCase("ABC"), -1);
    // Only ASCII folds; other UTF-8 bytes compare as they are.
    EXPECT_NE(CString("\xC3\x84").CompareNoCase("\xC3\xA4"), 0);
    EXPECT_TRUE(CString("x") == "x");
    EXPECT_TRUE("x" == CString("x"));
    EXPECT_TRUE(CString("a") < CString("b"));
}

TEST(CStringTest, EditingOperations)
{
    CString s("  \tName \r\n");
    s.Trim();
    EXPECT_EQ(s, "Name");
    s += " two";
    s += '!';
    EXPECT_EQ(s, "Name two!");
    EXPECT_EQ(s.Replace("two", "2"), 1);
    // An empty search text would match everywhere, so it has to replace nothing and report 0.
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Replace('!', '?'), 1);
    EXPECT_EQ(s, "Name 2?");
    EXPECT_EQ(CString("aXbX").MakeLower(), "axbx");
    EXPECT_EQ(CString("aXbX").MakeUpper(), "AXBX");
    EXPECT_EQ(CString("abc").MakeReverse(), "cba");
    EXPECT_EQ(CString("xxabxx").TrimLeft("x"), "abxx");
    EXPECT_EQ(CString('-', 3), "---");
    EXPECT_EQ(CString(nullptr), "");
    EXPECT_EQ(CString("abc", 2), "ab");

    CString t("ab");
    t.SetAt(1, 'z');
    // Index 5 lies outside the two characters: the write is ignored and does not lengthen the
    // string.
    t.SetAt(5, 'q');
    EXPECT_EQ(t, "az");
    EXPECT_EQ(t[7], '\0');
}

TEST(CStringTest, FormatHasNoLengthLimitAndNeverUsesDataAsFormat)
{
    CString s;
    const std::string longName(5000, 'n');
    s.Format("Property '%s' failed changed validation.", longName.c_str());
    // The fixed text has 10 characters before the name and 28 after it.
    EXPECT_EQ(s.GetLength(), 5000 + 38);
    // A name full of conversions stays text.
    s.Format("'%s'", "%s%n%d");
    EXPECT_EQ(s, "'%s%n%d'");
    s.AppendFormat(" %d", 7);
    EXPECT_EQ(s, "'%s%n%d' 7");
    // 2.25 is exact in binary, so the tie rounds to the even digit, 2.2, and zeros fill it up to
    // width five.
    EXPECT_EQ(CString::Formatted("%05.1f", 2.25), "002.2");
}

TEST(CStringListTest, OrderFindAndRemove)
{
    CStringList list;
    EXPECT_TRUE(list.IsEmpty());
    list.AddTail("b");
    list.AddTail("c");
    list.AddHead("a");
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetHead(), "a");
    EXPECT_EQ(list.GetTail(), "c");
    EXPECT_EQ(list.Find("c"), 2);
    EXPECT_EQ(list.Find("C"), -1);
    EXPECT_FALSE(list.RemoveAt(3));
    EXPECT_TRUE(list.RemoveAt(1));
    CStringList copy = list;
    EXPECT_EQ(copy, list);
    std::string joined;
    for (const CString& s : list)
        joined += s.str();
    EXPECT_EQ(joined, "ac");
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace
