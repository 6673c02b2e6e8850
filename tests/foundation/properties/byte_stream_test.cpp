/*
 * Checks the writer and reader that turn integers, floats and counted strings into bytes, low byte
 * first. The reader is fed byte tables written by hand instead of the writer's output, so the same
 * mistake on both sides cannot cancel out. A read or write that does not fit returns false and
 * leaves the position where it was, so a smaller one may still succeed afterwards.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "foundation/properties/byte_stream.h"

using namespace PLib;

namespace
{

using Bytes = std::vector<uint8_t>;

// Copies just the bytes up to the current position, which is why it also shows the effect of
// Rewind.
Bytes Written(const ByteWriter& w)
{
    return Bytes(w.GetData(), w.GetData() + w.GetPosition());
}

TEST(ByteStream, ValuesAreLittleEndian)
{
    ByteWriter w;
    EXPECT_TRUE(w.WriteU8(0xAB));
    EXPECT_TRUE(w.WriteU16(0x1234));
    EXPECT_TRUE(w.WriteU32(0x89ABCDEF));
    EXPECT_TRUE(w.WriteI32(-2));
    EXPECT_TRUE(w.WriteFloat(1.5f));
    EXPECT_TRUE(w.WriteCountedString("hi"));
    EXPECT_TRUE(w.WriteCountedString(""));
    // -2 is 0xFFFFFFFE and 1.5f is 0x3FC00000, both stored from the low end. A string is a
    // four-byte count followed by its characters, without a terminator.
    const Bytes expected = {0xAB, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0xFE, 0xFF,
                            0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 2,    0,    0,
                            0,    'h',  'i',  0,    0,    0,    0};
    EXPECT_EQ(Written(w), expected);

    ByteReader r(expected.data(), expected.size());
    uint8_t u8;
    uint16_t u16;
    uint32_t u32;
    int32_t i32;
    float f;
    // Both start with text, so reading the empty string must really replace the old content.
    CString s1("old"), s2("old");
    EXPECT_TRUE(r.ReadU8(u8) && r.ReadU16(u16) && r.ReadU32(u32) && r.ReadI32(i32) &&
                r.ReadFloat(f) && r.ReadCountedString(s1) && r.ReadCountedString(s2));
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(u32, 0x89ABCDEFu);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(s1.str(), "hi");
    EXPECT_EQ(s2.str(), "");
    EXPECT_TRUE(r.IsAtEnd());
    EXPECT_FALSE(r.ReadU8(u8));
}

TEST(ByteStream, AShortReadTakesNothing)
{
    // A counted string that claims more than there is, and a short integer.
    const Bytes data = {5, 0, 0, 0, 'a', 'b'};
    ByteReader r(data.data(), data.size());
    CString s("kept");
    // The count itself could be read, yet the position returns to 0 because only two of the five
    // characters exist.
    EXPECT_FALSE(r.ReadCountedString(s));
    EXPECT_EQ(s.str(), "kept");
    EXPECT_EQ(r.GetPosition(), 0u);
    // A length of four billion is refused without reserving anything.
    const Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 'x'};
    ByteReader h(huge.data(), huge.size());
    EXPECT_FALSE(h.ReadCountedString(s));
    EXPECT_TRUE(r.SetPosition(4));
    uint32_t u;
    EXPECT_FALSE(r.ReadU32(u));
    EXPECT_EQ(r.GetPosition(), 4u);
    EXPECT_EQ(r.GetRemaining(), 2u);
    EXPECT_FALSE(r.SetPosition(7));
    // A null pointer counts as no data, whatever size is passed with it.
    ByteReader empty(nullptr, 10);
    EXPECT_EQ(empty.GetSize(), 0u);
    EXPECT_FALSE(empty.ReadU8(*reinterpret_cast<uint8_t*>(&u)));
}

TEST(ByteStream, AFixedWriterNeverWritesPastItsEnd)
{
    uint8_t buffer[8];
    std::memset(buffer, 0xEE, sizeof buffer);
    // Six bytes of room in the middle of the buffer; the edges must stay.
    ByteWriter w(buffer + 1, 6);
    EXPECT_TRUE(w.IsFixed());
    EXPECT_TRUE(w.WriteU32(1));
    EXPECT_FALSE(w.WriteU32(2));            // would need 8
    EXPECT_FALSE(w.WriteCountedString("")); // length alone needs 4
    // The refused writes left the position at 4, so two bytes fit exactly.
    EXPECT_TRUE(w.WriteU16(3));
    EXPECT_FALSE(w.WriteU8(4));
    EXPECT_EQ(w.GetPosition(), 6u);
    EXPECT_EQ(Bytes(buffer, buffer + 8), (Bytes{0xEE, 1, 0, 0, 0, 3, 0, 0xEE}));

    // A counted string goes in whole or not at all.
    uint8_t small[6];
    ByteWriter s(small, sizeof small);
    // 4 + 3 = 7 bytes against 6 of room; "ab" below fills it exactly.
    EXPECT_FALSE(s.WriteCountedString("abc"));
    EXPECT_EQ(s.GetPosition(), 0u);
    EXPECT_TRUE(s.WriteCountedString("ab"));

    ByteWriter none(nullptr, 100);
    EXPECT_FALSE(none.WriteU8(1));
    EXPECT_TRUE(none.WriteBytes(nullptr, 0));
}

TEST(ByteStream, AGrowingWriterRewindsAndKeepsGoing)
{
    ByteWriter w;
    const std::string big(1000, 'x');
    EXPECT_TRUE(w.WriteCountedString(big));
    EXPECT_EQ(w.GetPosition(), 1004u);
    w.Rewind();
    // The old 1004 bytes no longer count: writing resumes at 0 and the position ends at 2.
    EXPECT_TRUE(w.WriteU16(7));
    EXPECT_EQ(Written(w), (Bytes{7, 0}));
}

} // namespace
