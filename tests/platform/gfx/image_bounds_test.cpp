// Files that announce much more image than they hold are refused before the
// decoder works on them; files that hold what they announce still decode.
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/gfx/image.h"
#include "platform/gfx/image_checks.h"
#include "tests/platform/gfx/image_files.h"

using namespace Gfx;
using namespace TestImages;

namespace
{

struct Case
{
    const char* what;
    Bytes file;
};

void ExpectRefused(const Case& c)
{
    Image image;
    EXPECT_EQ(DecodeImage(c.file.data(), c.file.size(), &image), kInvalidData) << c.what;
    EXPECT_TRUE(image.pixels.empty()) << c.what;
}

void ExpectFlat(const Case& c, uint32_t width, uint32_t height, uint32_t colour)
{
    Image image;
    ASSERT_EQ(DecodeImage(c.file.data(), c.file.size(), &image), kOk) << c.what;
    EXPECT_EQ(image.width, width) << c.what;
    EXPECT_EQ(image.height, height) << c.what;
    EXPECT_EQ(image.pixels, std::vector<uint32_t>(size_t{width} * height, colour)) << c.what;
}

GreyJpeg Progressive(uint32_t w, uint32_t h, int acScans)
{
    GreyJpeg jpeg(w, h, true);
    jpeg.Scan(0, 0, jpeg.DcData());
    for (int i = 0; i < acScans; ++i)
        jpeg.Scan(1, 63, jpeg.AcData());
    return jpeg;
}

TEST(ImageBoundsTest, JpegsWhoseScansHoldTheirBlocksDecode)
{
    GreyJpeg sequential(16, 16, false);
    sequential.Scan(0, 63, sequential.SequentialData());
    const uint32_t grey = 0xFF808080u;
    ExpectFlat({"sequential", sequential.File()}, 16, 16, grey);
    ExpectFlat({"progressive", Progressive(16, 16, 1).File()}, 16, 16, grey);
    ExpectFlat({"progressive, odd size", Progressive(13, 21, 2).File()}, 13, 21, grey);
    ExpectFlat({"the most scans there may be", Progressive(16, 16, kMaxJpegScans - 1).File()}, 16,
               16, grey);
}

// Files from real encoders (progressive JPEG among them) pass the checks.
TEST(ImageBoundsTest, SeedFilesFromEncodersDecode)
{
    struct Seed
    {
        const char* name;
        uint32_t width;
        uint32_t height;
    };
    const Seed seeds[] = {
        {"tiny.bmp", 2, 2},
        {"tiny.jpg", 2, 2},
        {"tiny.png", 2, 2},
        {"tiny.ppm", 2, 2},
        {"tiny.tga", 2, 2},
        {"tiny_rle.tga", 2, 2},
        {"progressive_64x64.jpg", 64, 64},
        {"progressive_grey_7x13.jpg", 7, 13},
        {"png_interlaced.png", 3, 3},
    };
    for (const Seed& seed : seeds)
    {
        const std::string path = std::string(IMAGE_CORPUS) + "/" + seed.name;
        Image image;
        ASSERT_EQ(LoadImageFile(path.c_str(), &image), kOk) << seed.name;
        EXPECT_EQ(image.width, seed.width) << seed.name;
        EXPECT_EQ(image.height, seed.height) << seed.name;
    }
}

TEST(ImageBoundsTest, JpegScansThatCannotHoldTheirBlocksAreRefused)
{
    // 64 x 64: 64 blocks. A sequential scan needs at least two bits a
    // block, a progressive DC scan one.
    GreyJpeg sequentialShort(64, 64, false);
    sequentialShort.Scan(0, 63, GreyJpeg::ZeroBits(2 * 64 - 8));
    GreyJpeg dcShort(64, 64, true);
    dcShort.Scan(0, 0, GreyJpeg::ZeroBits(64 - 8));
    GreyJpeg emptyAc = Progressive(64, 64, 1);
    emptyAc.Scan(1, 63, {});
    // A few hundred bytes that used to keep the decoder busy for seconds.
    GreyJpeg emptyScans(8192, 8192, true);
    for (int i = 0; i < 60; ++i)
        emptyScans.Scan(i == 0 ? 0 : 1, i == 0 ? 0 : 63, {});
    GreyJpeg cut(16, 16, false);
    cut.Scan(0, 63, cut.SequentialData());
    Bytes noEnd = cut.File(false);
    const Bytes comment{0xFF, 0xFE, 0x00, 0x04, 'h', 'i'};
    Bytes commentNoEnd = noEnd;
    commentNoEnd.insert(commentNoEnd.end(), comment.begin(), comment.end());

    // The file defines DC table 0 and AC table 0 only.
    GreyJpeg undefinedAc = Progressive(16, 16, 0);
    undefinedAc.Scan(1, 63, undefinedAc.AcData(), 0x01);
    GreyJpeg undefinedDc(16, 16, false);
    undefinedDc.Scan(0, 63, undefinedDc.SequentialData(), 0x20);

    const Case cases[] = {
        {"an AC scan with a table never defined", undefinedAc.File()},
        {"a sequential scan with a table never defined", undefinedDc.File()},
        {"a sequential scan with less than two bits a block", sequentialShort.File()},
        {"a DC scan with less than a bit a block", dcShort.File()},
        {"an empty AC scan", emptyAc.File()},
        {"60 empty scans of 8192 x 8192", emptyScans.File()},
        {"coded data cut off by the end of the file", noEnd},
        {"no end marker after the last scan", commentNoEnd},
        {"one scan more than allowed", Progressive(16, 16, kMaxJpegScans).File()},
    };
    for (const Case& c : cases)
        ExpectRefused(c);
    EXPECT_LT(emptyScans.File().size(), 1000u);
}

// The decode's work is its pixels once per pass, a progressive JPEG making
// one pass a scan.
TEST(ImageBoundsTest, DecodesStayWithinThePixelBudget)
{
    static_assert(uint64_t{2048} * 2048 * 16 == kImagePixelBudget);
    const Bytes within = Progressive(2048, 2048, 15).File();
    uint32_t passes = 0;
    EXPECT_TRUE(IsDecodable(within.data(), within.size(), &passes));
    EXPECT_EQ(passes, 16u);
    ExpectRefused({"17 scans of 2048 x 2048", Progressive(2048, 2048, 16).File()});

    GreyJpeg sequential(64, 64, false);
    sequential.Scan(0, 63, sequential.SequentialData());
    const Bytes file = sequential.File();
    EXPECT_TRUE(IsDecodable(file.data(), file.size(), &passes));
    EXPECT_EQ(passes, 1u);
}

// The header of a 32-bit run-length TGA of 2 x 2 pixels, then `packets`.
Bytes PackedTga(uint32_t w, uint32_t h, const Bytes& packets)
{
    Bytes b{0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(b, w);
    Put16(b, h);
    b.push_back(32);
    b.push_back(0x28);
    b.insert(b.end(), packets.begin(), packets.end());
    return b;
}

TEST(ImageBoundsTest, RunLengthTgaPacketsMustCoverTheImage)
{
    const Bytes red{0x00, 0x00, 0xFF, 0xFF}; // blue, green, red, alpha
    auto packets = [&red](std::initializer_list<uint8_t> heads, int pixels)
    {
        Bytes b;
        for (uint8_t head : heads)
            b.push_back(head);
        for (int i = 0; i < pixels; ++i)
            b.insert(b.end(), red.begin(), red.end());
        return b;
    };
    Bytes oneRun = PackedTga(2, 2, packets({0x83}, 1));
    ExpectFlat({"one repeated packet of four", oneRun}, 2, 2, 0xFFFF0000u);
    ExpectFlat({"a last packet longer than the image", PackedTga(2, 2, packets({0xFF}, 1))}, 2, 2,
               0xFFFF0000u);
    ExpectFlat({"a raw packet of four", PackedTga(2, 2, packets({0x03}, 4))}, 2, 2, 0xFFFF0000u);

    const Case cases[] = {
        {"a header announcing 8192 x 8192 and nothing else", PackedTga(8192, 8192, {})},
        {"packets one pixel short", PackedTga(2, 2, packets({0x82}, 1))},
        {"a raw packet whose pixels are cut off", PackedTga(2, 2, packets({0x03}, 3))},
        {"a repeated packet without its pixel", PackedTga(2, 2, {0x83})},
    };
    for (const Case& c : cases)
        ExpectRefused(c);
}

TEST(ImageBoundsTest, PngImageDataMustMatchTheImage)
{
    const std::vector<uint32_t> pixels = {0xFFFF0000u, 0x8000FF00u, 0x400000FFu, 0x00FFFFFFu};
    const Bytes png = PngRgba(2, 2, pixels);

    // An empty first data chunk is left out before decoding; the file is
    // then the same as one that never had it.
    const size_t idat = 8 + 25; // signature, header chunk
    Bytes emptyFirst(png.begin(), png.begin() + idat);
    Chunk(emptyFirst, "IDAT", {});
    emptyFirst.insert(emptyFirst.end(), png.begin() + idat, png.end());
    Bytes dropped;
    EXPECT_TRUE(DropEmptyPngDataChunks(emptyFirst.data(), emptyFirst.size(), dropped));
    EXPECT_EQ(dropped, png);
    EXPECT_FALSE(DropEmptyPngDataChunks(png.data(), png.size(), dropped));
    Image image;
    ASSERT_EQ(DecodeImage(emptyFirst.data(), emptyFirst.size(), &image), kOk);
    EXPECT_EQ(image.pixels, pixels);

    // 3 x 3 interlaced: five of the seven passes hold pixels.
    const std::vector<uint32_t> nine = {0xFF000001u, 0xFF000002u, 0xFF000003u,
                                        0xFF000004u, 0xFF000005u, 0xFF000006u,
                                        0xFF000007u, 0xFF000008u, 0xFF000009u};
    const Bytes interlaced = PngRgba(3, 3, nine, true);
    ASSERT_EQ(DecodeImage(interlaced.data(), interlaced.size(), &image), kOk);
    EXPECT_EQ(image.pixels, nine);

    // One pixel takes a filter byte and four samples; more data than that
    // is refused instead of being inflated in full.
    Bytes tooMuch(5, 0);
    tooMuch.resize(4000, 0);
    ExpectRefused({"image data larger than the image", PngStored(1, 1, tooMuch)});
    // The decoder would make room for the whole chunk before finding that
    // the file ends.
    Bytes claimsMore = png;
    claimsMore[idat] = 0x40;
    ExpectRefused({"a data chunk longer than the file", claimsMore});
    // The decoder takes the header chunk after another one, too.
    Bytes headerLater(png.begin(), png.begin() + 8);
    Chunk(headerLater, "CgBI", {0, 0, 0, 2});
    headerLater.insert(headerLater.end(), claimsMore.begin() + 8, claimsMore.end());
    ExpectRefused({"a data chunk longer than the file, after a header not first", headerLater});
    ExpectFlat({"image data of the image's size", PngStored(1, 1, Bytes(5, 0))}, 1, 1, 0u);
}

TEST(ImageBoundsTest, BmpPixelsMustReachTheEndOfTheImage)
{
    // 37 bytes announcing 7170 x 6400 pixels of four bits (found by the
    // fuzzer): the decoder reads the compression, 0xFFFFFF00, as a negative
    // number and so as no compression, and the pixels past the end as zeros.
    const Bytes header = {0x42, 0x4D, 0x46, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00,
                          0x30, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x02, 0x1C,
                          0x00, 0x00, 0x00, 0x19, 0x00, 0x00, 0x01, 0x00, 0x04, 0x00,
                          0x00, 0xFF, 0xFF, 0xFF, 0x2B, 0xFF, 0x04};
    ExpectRefused({"a header announcing 7170 x 6400 and nothing else", header});
}

TEST(ImageBoundsTest, PixmapsMustHoldEverySample)
{
    const std::string header = "P6\n2 2\n255\n";
    Bytes whole(header.begin(), header.end());
    whole.resize(whole.size() + 12, 0x40);
    ExpectFlat({"whole", whole}, 2, 2, 0xFF404040u);
    ExpectRefused({"one sample short", Bytes(whole.begin(), whole.end() - 1)});
}

} // namespace
