/*
 * Drives the buffer manager against a recording device and checks what each lock hands out: the
 * record, the first vertex or index of the range, and the flags and byte ranges that reach the
 * device. Dynamic tests follow one path: lock, fill with a marker byte, unlock, then compare the
 * start, the device's log or the bytes left in the buffer. FlushAtFrameStart marks the frame
 * boundary after which dynamic space is handed out from the beginning again, while static space
 * stays taken. The later tests cover release, failed device calls and capacities set through Init.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "render/buffer_manager.h"
#include "render/vertex_layouts.h"
#include "tests/render/recording_d3d.h"
#include "tests/support/allocation_counter.h"

using namespace Flarion;
using Gfx::RecordingDevice;
using Call = Gfx::RecordingDevice::Call;

namespace
{

constexpr uint32_t kPct = VertexPCT::GetFlags();
constexpr uint32_t kScreen = VertexScreen::GetFlags();

class BufferManagerTest : public RenderTest::RecordingD3D
{
protected:
    BufferManager& Buffers() { return d3d_.GetBufferManager(); }

    // Locks `count` vertices, fills them with `fill` and unlocks.
    DynamicVB* Vertices(int count, uint32_t fvf, int size, unsigned& start, uint8_t fill)
    {
        // Unlocks only after a successful lock, so a refused request leaves no unpaired unlock
        // behind. Callers see a refusal as the null record that the manager writes back.
        DynamicVB* record = nullptr;
        void* p = Buffers().LockDynamicVertexBuffer(count, fvf, size, start, record);
        if (p)
        {
            std::memset(p, fill, static_cast<size_t>(count) * static_cast<size_t>(size));
            Buffers().UnlockDynamicVertexBuffer();
        }
        return record;
    }

    // The lock flags of the device's lock calls since the log was cleared.
    std::vector<uint32_t> LockFlags() const
    {
        // The log keeps a lock's arguments in the order byte offset, byte size, flags, so index 2
        // picks the flags.
        std::vector<uint32_t> out;
        for (const auto& r : Device()->Calls(Call::Lock))
            out.push_back(r.args[2]);
        return out;
    }
};

// Discard lets the driver supply fresh storage, so a draw still using the old contents is not
// disturbed. It loses what was written earlier, hence it fits only the first lock of a buffer in a
// frame. NoOverwrite keeps the contents and promises to leave ranges already in use alone, which
// suits appending.
constexpr uint32_t kDiscard = Gfx::Lock::Discard | Gfx::Lock::NoSysLock;
constexpr uint32_t kAppend = Gfx::Lock::NoOverwrite | Gfx::Lock::NoSysLock;

TEST_F(BufferManagerTest, DrawsOfAFrameGetConsecutiveRangesAndTheNextFrameStartsAgain)
{
    Device()->ClearLog();
    // Starting from 99 shows that the manager really wrote the zero expected below.
    unsigned a = 99;
    unsigned b = 99;
    DynamicVB* first = Vertices(10, kPct, 24, a, 1);
    DynamicVB* second = Vertices(7, kPct, 24, b, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 10u);
    EXPECT_EQ(first->GetUsed(), 17u);
    // Integer division: 1700 / 16384 gives 0, so a barely used buffer reports zero percent.
    EXPECT_EQ(first->GetFillPercent(), 17 * 100 / 16384);

    Buffers().FlushAtFrameStart();
    unsigned c = 99;
    EXPECT_EQ(Vertices(5, kPct, 24, c, 3), first);
    EXPECT_EQ(c, 0u);
    EXPECT_EQ(LockFlags(), (std::vector<uint32_t>{kDiscard, kAppend, kDiscard}));
    // Starts are counted in vertices but the device takes bytes: the second lock begins at 10 * 24
    // = 240 and covers 7 * 24 = 168.
    const auto locks = Device()->Calls(Call::Lock);
    EXPECT_EQ(locks[1].args[0], 10u * 24) << "byte offset";
    EXPECT_EQ(locks[1].args[1], 7u * 24) << "byte size";
}

TEST_F(BufferManagerTest, OneDrawMayFillABufferButNotExceedIt)
{
    unsigned start = 5;
    DynamicVB* record = Vertices(16384, kPct, 24, start, 1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(record->GetFillPercent(), 100);
    Buffers().FlushAtFrameStart();
    // A non-null junk pointer, never dereferenced, proves that the failing call itself clears the
    // record. The same trick is used for the index record.
    record = reinterpret_cast<DynamicVB*>(1);
    start = 5;
    EXPECT_EQ(Buffers().LockDynamicVertexBuffer(16385, kPct, 24, start, record), nullptr);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(record, nullptr);
    DynamicIB* ib = reinterpret_cast<DynamicIB*>(1);
    EXPECT_EQ(Buffers().LockDynamicIndexBuffer(65536, start, ib), nullptr);
    EXPECT_EQ(ib, nullptr);
    EXPECT_NE(Buffers().LockDynamicIndexBuffer(65535, start, ib), nullptr);
    // Counts below one are refused like those above the capacity.
    for (int bad : {0, -1})
        EXPECT_EQ(Buffers().LockDynamicVertexBuffer(bad, kPct, 24, start, record), nullptr);
}

TEST_F(BufferManagerTest, FormatsHaveBuffersOfTheirOwnAndShareTheIndexBuffer)
{
    unsigned s = 0;
    DynamicVB* world = Vertices(4, kPct, 24, s, 1);
    DynamicVB* screen = Vertices(4, kScreen, 28, s, 2);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(world, screen);
    EXPECT_EQ(screen->GetDesc().fvf, kScreen);
    EXPECT_EQ(screen->GetDesc().size, 16384u * 28);
    EXPECT_EQ(screen->GetDesc().usage, Gfx::Usage::Dynamic | Gfx::Usage::WriteOnly);
    EXPECT_EQ(screen->GetDesc().pool, Gfx::Pool::Default);
    DynamicIB* i1 = nullptr;
    DynamicIB* i2 = nullptr;
    unsigned s1 = 0;
    unsigned s2 = 0;
    ASSERT_NE(Buffers().LockDynamicIndexBuffer(6, s1, i1), nullptr);
    Buffers().UnlockDynamicIndexBuffer();
    ASSERT_NE(Buffers().LockDynamicIndexBuffer(6, s2, i2), nullptr);
    Buffers().UnlockDynamicIndexBuffer();
    EXPECT_EQ(i1, i2);
    EXPECT_EQ(s2, 6u);
    EXPECT_EQ(i1->GetDesc().format, Gfx::Format::Index16);
    EXPECT_EQ(i1->GetDesc().size, 65535u * 2);
    // Two vertex formats and one index buffer make three records; the second index lock appended
    // to the existing one.
    EXPECT_EQ(Buffers().GetRecords().GetCount(), 3);
}

TEST_F(BufferManagerTest, AFrameLargerThanABufferTakesMoreBuffersAndKeepsEveryRange)
{
    // 20,000 sprites of four vertices and six indices: five vertex buffers
    // and two index buffers' worth, each range filled with its own byte.
    struct Range
    {
        DynamicVB* vb;
        unsigned vStart;
        DynamicIB* ib;
        unsigned iStart;
        uint8_t mark;
    };
    std::vector<Range> ranges;
    // Reserved before counting starts, and clear() keeps the capacity, so the vector's own growth
    // cannot show up in the allocation count.
    ranges.reserve(20000);
    for (int frame = 0; frame < 3; ++frame)
    {
        // The device's own call log is not the manager's business.
        Device()->ClearLog();
        TestSupport::AllocationScope scope;
        Buffers().FlushAtFrameStart();
        ranges.clear();
        for (int i = 0; i < 20000; ++i)
        {
            Range r{};
            // The factor 7 gives neighbouring sprites different bytes, and adding the frame number
            // exposes data left from the previous frame. For i = 40 in frame 1 the mark is 281 mod
            // 256 = 25.
            r.mark = static_cast<uint8_t>(i * 7 + frame);
            r.vb = Vertices(4, kPct, 24, r.vStart, r.mark);
            void* p = Buffers().LockDynamicIndexBuffer(6, r.iStart, r.ib);
            ASSERT_NE(p, nullptr);
            std::memset(p, r.mark, 12);
            Buffers().UnlockDynamicIndexBuffer();
            ASSERT_NE(r.vb, nullptr);
            ranges.push_back(r);
        }
        // Every range still holds its bytes at the end of the frame: no
        // buffer was discarded under an earlier draw.
        for (const Range& r : ranges)
        {
            const uint8_t* v = RecordingDevice::GetBufferData(r.vb->GetVertexBuffer());
            const uint8_t* x = RecordingDevice::GetBufferData(r.ib->GetIndexBuffer());
            // First and last byte of each range: 4 * 24 = 96 vertex bytes end at offset 95, and 6
            // * 2 = 12 index bytes end at offset 11.
            ASSERT_EQ(v[r.vStart * 24], r.mark);
            ASSERT_EQ(v[r.vStart * 24 + 95], r.mark);
            ASSERT_EQ(x[r.iStart * 2], r.mark);
            ASSERT_EQ(x[r.iStart * 2 + 11], r.mark);
        }
        // The first frame is exempt because it has to create the buffers; later frames must manage
        // with those.
        if (frame > 0)
        {
            EXPECT_EQ(scope.Count(), 0) << "frame " << frame << " allocated";
        }
    }
    // 80,000 vertices need 4.9 buffers of 16384, hence five. An index buffer of 65535 holds 10,922
    // whole sprites, hence two. Counting after three frames also shows that later frames add no
    // records.
    int vbs = 0;
    for (BufferBase* r = Buffers().GetVertexGroup(kPct, 24, true); r; r = r->GetNext())
        ++vbs;
    int ibs = 0;
    for (BufferBase* r = Buffers().GetDynamicIndexRecords(); r; r = r->GetNext())
        ++ibs;
    EXPECT_EQ(vbs, 5);
    EXPECT_EQ(ibs, 2);
}

TEST_F(BufferManagerTest, ThousandsOfMixedLocksInOneFrameStayApart)
{
    // Interleaved formats and sizes: every vertex range stays whole.
    struct Range
    {
        DynamicVB* vb;
        unsigned start;
        int count;
        int size;
        uint8_t mark;
    };
    std::vector<Range> ranges;
    const struct
    {
        uint32_t fvf;
        int size;
    } formats[] = {{kPct, 24}, {VertexPCT2::GetFlags(), 32}, {kScreen, 28}};
    Buffers().FlushAtFrameStart();
    for (int i = 0; i < 6000; ++i)
    {
        Range r{};
        const auto& f = formats[i % 3];
        // 37 and 90 share no factor, so the counts run through every value from 1 to 90 before
        // repeating. Each format gets 2,000 locks of about 45 vertices, some 90,000 in all, so
        // ranges must also survive the move to another buffer.
        r.count = 1 + (i * 37) % 90;
        r.size = f.size;
        r.mark = static_cast<uint8_t>(i);
        r.vb = Vertices(r.count, f.fvf, f.size, r.start, r.mark);
        ASSERT_NE(r.vb, nullptr) << i;
        ranges.push_back(r);
    }
    for (const Range& r : ranges)
    {
        const uint8_t* v = RecordingDevice::GetBufferData(r.vb->GetVertexBuffer());
        const std::vector<uint8_t> expected(static_cast<size_t>(r.count * r.size), r.mark);
        ASSERT_EQ(std::memcmp(v + r.start * static_cast<unsigned>(r.size), expected.data(),
                              expected.size()),
                  0);
    }
}

TEST_F(BufferManagerTest, ReleasingKeepsTheRecordsWithoutBuffersAndMakesNewOnes)
{
    unsigned s = 0;
    DynamicVB* old = Vertices(4, kPct, 24, s, 1);
    ASSERT_NE(old, nullptr);
    Buffers().ReleaseAll();
    // The old record can still be queried after ReleaseAll: it loses its device buffer but stays
    // in the manager's list, so pointers held by callers do not dangle.
    EXPECT_FALSE(old->IsValid());
    EXPECT_EQ(Device()->GetLiveResourceCount(), 0u);
    EXPECT_EQ(Buffers().GetVertexGroup(kPct, 24, true), nullptr);
    DynamicVB* fresh = Vertices(4, kPct, 24, s, 1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(s, 0u);
    // The emptied record and its replacement; the old one is not revived for the new lock.
    EXPECT_EQ(Buffers().GetRecords().GetCount(), 2);
    EXPECT_TRUE(Buffers().GetRecords().Contains(old));
}

TEST_F(BufferManagerTest, FailuresGiveNothingAndARefusedBufferIsNotAskedForAgain)
{
    unsigned s = 7;
    DynamicVB* record = nullptr;
    // A failed lock must clear both outputs, yet it is not remembered, so the next attempt
    // succeeds.
    Device()->FailNext(RecordingDevice::FailPoint::LockVertexBuffer, Gfx::kInvalidCall);
    EXPECT_EQ(Buffers().LockDynamicVertexBuffer(4, kPct, 24, s, record), nullptr);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(s, 0u);
    EXPECT_NE(Vertices(4, kPct, 24, s, 1), nullptr) << "the next lock works";

    // A failed creation is remembered for the format: the second request returns null without
    // reaching the device, and only ReleaseAll allows another try.
    Device()->FailNext(RecordingDevice::FailPoint::CreateVertexBuffer, Gfx::kOutOfVideoMemory);
    EXPECT_EQ(Vertices(4, kScreen, 28, s, 1), nullptr);
    Device()->ClearLog();
    EXPECT_EQ(Vertices(4, kScreen, 28, s, 1), nullptr);
    EXPECT_EQ(Device()->CountCalls(Call::CreateVertexBuffer), 0u) << "until everything is released";
    Buffers().ReleaseAll();
    EXPECT_NE(Vertices(4, kScreen, 28, s, 1), nullptr);

    EXPECT_FALSE(Buffers().UnlockStaticVertexBuffer()) << "nothing was locked";
    EXPECT_FALSE(Buffers().UnlockStaticIndexBuffer());

    // Without Init there is no device to ask, so locks give null and unlocks report false.
    BufferManager unattached;
    EXPECT_EQ(unattached.LockDynamicVertexBuffer(4, kPct, 24, s, record), nullptr);
    EXPECT_FALSE(unattached.UnlockDynamicVertexBuffer());
}

TEST_F(BufferManagerTest, StaticSpaceStaysReservedAcrossFrames)
{
    BufferManager::Params params;
    // Tiny capacities make the edges easy to reach: 6 + 4 vertices fill the buffer exactly, so the
    // next 3 must go to a new one.
    params.staticVertexCapacity = 10;
    params.staticIndexCapacity = 8;
    ASSERT_TRUE(Buffers().Init(&d3d_, &params));
    StaticVB* a = nullptr;
    StaticVB* b = nullptr;
    StaticVB* c = nullptr;
    unsigned sa = 0;
    unsigned sb = 0;
    unsigned sc = 0;
    ASSERT_NE(Buffers().LockStaticVertexBuffer(6, kPct, 24, sa, a), nullptr);
    EXPECT_TRUE(Buffers().UnlockStaticVertexBuffer());
    Buffers().FlushAtFrameStart();
    ASSERT_NE(Buffers().LockStaticVertexBuffer(4, kPct, 24, sb, b), nullptr);
    Buffers().UnlockStaticVertexBuffer();
    ASSERT_NE(Buffers().LockStaticVertexBuffer(3, kPct, 24, sc, c), nullptr);
    Buffers().UnlockStaticVertexBuffer();
    EXPECT_EQ(a, b);
    EXPECT_EQ(sb, 6u) << "a frame start does not free static space";
    EXPECT_NE(c, a) << "a full buffer makes room in a new one";
    EXPECT_EQ(sc, 0u);
    EXPECT_EQ(a->GetDesc().usage, Gfx::Usage::WriteOnly);
    StaticIB* ib = nullptr;
    // Nine indices can never fit a buffer of eight, so the request is refused rather than moved to
    // a new buffer.
    EXPECT_EQ(Buffers().LockStaticIndexBuffer(9, sa, ib), nullptr);
    EXPECT_NE(Buffers().LockStaticIndexBuffer(8, sa, ib), nullptr);
    // Only locks of the first static buffer are compared. Neither may carry Discard, which would
    // lose the six vertices written before the frame start.
    for (const auto& lock : Device()->Calls(Call::Lock))
        if (lock.object == a->GetVertexBuffer())
        {
            EXPECT_EQ(lock.args[2], Gfx::Lock::NoSysLock);
        }
}

} // namespace
