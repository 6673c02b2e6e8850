/*
 * Tests the decoding of image bytes to 0xAARRGGBB pixels, the textures made from them, and the
 * reading of image files from disk. Most inputs are built in memory by the TestImages helpers and
 * used whole, cut short or patched at a known offset. The texture tests pass such bytes through a
 * RecordingDevice, which can be told to fail a call and keeps count of calls and live resources. A
 * failure has to give an error code and an empty result, either no pixels or a null texture, not a
 * half-filled one.
 */
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

#include "platform/gfx/image.h"
#include "platform/gfx/testing/recording_device.h"
#include "tests/platform/gfx/image_files.h"
#include "tests/support/fifo_guard.h"
#include "tests/support/temp_folder.h"

using namespace Gfx;
using namespace TestImages;

namespace
{

// A 2 x 2 image, top row first, in which each pixel has its own colour and alpha, so swapped
// channels, flipped rows or lost alpha all show up.
const std::vector<uint32_t> kPixels = {0xFFFF0000u, 0x8000FF00u, 0x400000FFu, 0x00FFFFFFu};

TEST(ImageTest, DecodesEachFileKindToArgb)
{
    // A 24-bit BMP stores no alpha, so its pixels must come back opaque: 0x8000FF00 becomes
    // 0xFF00FF00.
    std::vector<uint32_t> opaque = kPixels;
    for (uint32_t& c : opaque)
        c |= 0xFF000000u;
    struct Case
    {
        const char* what;
        Bytes file;
        const std::vector<uint32_t>* expected;
    };
    const Case cases[] = {
        {"bmp", Bmp24(2, 2, kPixels), &opaque},
        {"tga", Tga32(2, 2, kPixels, false), &kPixels},
        {"tga rle", Tga32(2, 2, kPixels, true), &kPixels},
        {"png", PngRgba(2, 2, kPixels), &kPixels},
    };
    for (const Case& c : cases)
    {
        Image image;
        ASSERT_EQ(DecodeImage(c.file.data(), c.file.size(), &image), kOk) << c.what;
        EXPECT_EQ(image.width, 2u) << c.what;
        EXPECT_EQ(image.height, 2u) << c.what;
        EXPECT_EQ(image.pixels, *c.expected) << c.what;
    }
}

TEST(ImageTest, RefusesDamagedAndOversizedImages)
{
    const Bytes png = PngRgba(2, 2, kPixels);
    Bytes huge = Bmp24(1, 1, {0});
    const uint32_t side = kMaxImageSide + 1;
    // The width sits at offset 18, after the 14-byte file header and the 4-byte size of the info
    // header. The bit count patched below follows at 28, after width, height and the 2-byte plane
    // count.
    std::memcpy(huge.data() + 18, &side, 4);
    Bytes badBmp = Bmp24(2, 2, kPixels);
    badBmp[28] = 7; // bits per pixel
    // Each row is 6 bytes of pixels padded to 8, so the byte cut off below is only padding, and
    // the file must be refused all the same.
    const Bytes bmp = Bmp24(2, 2, kPixels);
    const Bytes tga = Tga32(2, 2, kPixels, false);
    struct Case
    {
        const char* what;
        Bytes file;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one byte", {'B'}},
        {"png signature only", Bytes(png.begin(), png.begin() + 8)},
        {"png cut in its data",
         Bytes(png.begin(), png.begin() + static_cast<long>(png.size()) - 20)},
        {"garbage", Bytes(64, 0xA5)},
        {"bmp wider than any texture", huge},
        {"bmp of 7 bits per pixel", badBmp},
        {"bmp cut short", Bytes(bmp.begin(), bmp.end() - 1)},
        {"tga cut short", Bytes(tga.begin(), tga.end() - 1)},
        {"16-bit pixmap", Pixmap16()},
        {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0,  0,
                 0,   ',', 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 'D',  1,    0,    ';'}},
    };
    for (const Case& c : cases)
    {
        Image image;
        // A stale value, to show that a failed decode resets the image instead of leaving it as it
        // was.
        image.width = 5;
        EXPECT_EQ(DecodeImage(c.file.data(), c.file.size(), &image), kInvalidData) << c.what;
        EXPECT_EQ(image.width, 0u) << c.what;
        EXPECT_TRUE(image.pixels.empty()) << c.what;
    }
}

// The framework builds a new fixture for each test, so the device's log and resource count start
// afresh. As a member, the device also outlives the textures a test body holds.
class ImageTextureTest : public testing::Test
{
protected:
    static PresentParameters Params()
    {
        PresentParameters p;
        p.backBufferWidth = p.backBufferHeight = 16;
        p.windowed = true;
        return p;
    }
    RecordingDevice device{Params()};
};

TEST_F(ImageTextureTest, TexturesFromFilesHoldTheirTexelsAndMipChain)
{
    // 4 x 2: averaged 2 x 2 blocks make the 2 x 1 level.
    const std::vector<uint32_t> px = {0xFF000000u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                      0xFF000000u, 0xFF0000FFu, 0x00FFFFFFu, 0x00FFFFFFu};
    const Bytes file = Tga32(4, 2, px, false);
    Texture* t = nullptr;
    ImageInfo info;
    ASSERT_EQ(CreateTextureFromFileInMemory(&device, file.data(), file.size(), 0, 0, Pool::Managed,
                                            &t, &info),
              kOk);
    // Takes ownership at once, so the texture is freed however the test ends.
    std::unique_ptr<Texture> holder(t);
    EXPECT_EQ(info.width, 4u);
    EXPECT_EQ(info.height, 2u);
    EXPECT_EQ(info.mipLevels, 3u);
    EXPECT_EQ(t->GetFormat(), Format::A8R8G8B8);
    // Texels are stored as the bytes blue, green, red, alpha.
    const uint8_t* top = t->GetLevelData(0);
    // Bytes 4 to 7 are the second texel, 0xFF0000FF: full blue, no red, full alpha.
    EXPECT_EQ(top[4], 0xFF);
    EXPECT_EQ(top[6], 0x00);
    EXPECT_EQ(top[7], 0xFF);
    uint32_t level1[2];
    std::memcpy(level1, t->GetLevelData(1), 8);
    // Blue averages 0, 255, 0 and 255 to 127.5, rounded up to 0x80. In the next texel alpha does
    // the same, while the colours stay 0xFF because transparent texels weigh as much as opaque
    // ones.
    EXPECT_EQ(level1[0], 0xFF000080u);
    EXPECT_EQ(level1[1], 0x80FFFFFFu);
    uint32_t level2;
    std::memcpy(&level2, t->GetLevelData(2), 4);
    // Each level is made from the one above it, not from the full image: alpha is (0xFF + 0x80) /
    // 2, rounded up to 0xC0, where averaging all eight texels would give 0xBF.
    EXPECT_EQ(level2, 0xC08080C0u);
}

TEST_F(ImageTextureTest, FailuresLeaveNothingBehind)
{
    const Bytes file = Tga32(2, 2, kPixels, false);
    // A junk pointer that is never followed; it shows that the call itself sets the result to
    // null.
    Texture* t = reinterpret_cast<Texture*>(1);
    device.FailNext(RecordingDevice::FailPoint::CreateTexture, kOutOfVideoMemory);
    EXPECT_EQ(
        CreateTextureFromFileInMemory(&device, file.data(), file.size(), 0, 0, Pool::Managed, &t),
        kOutOfVideoMemory);
    EXPECT_EQ(t, nullptr);
    // A texture has to exist before it can be locked, so this failure comes after creation and the
    // call must release what it made. The live count below checks that.
    device.FailNext(RecordingDevice::FailPoint::LockTexture, kInvalidCall, 1);
    EXPECT_EQ(
        CreateTextureFromFileInMemory(&device, file.data(), file.size(), 0, 0, Pool::Managed, &t),
        kInvalidCall)
        << "a mip level that cannot be filled";
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(device.GetLiveResourceCount(), 0u);

    // The earlier attempts logged their own CreateTexture calls, which would spoil the count of
    // zero.
    device.ClearLog();
    // 20 bytes are the 18-byte header and half of the first pixel. Decoding must fail before the
    // device is asked for anything.
    const Bytes damaged(file.begin(), file.begin() + 20);
    EXPECT_EQ(CreateTextureFromFileInMemory(&device, damaged.data(), damaged.size(), 0, 0,
                                            Pool::Managed, &t),
              kInvalidData);
    EXPECT_EQ(device.CountCalls(RecordingDevice::Call::CreateTexture), 0u);
}

TEST(ImageFileTest, LoadsWholeFilesAndFailsOnMissingOnes)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("flarions_image_test_" + std::to_string(::getpid()) + ".bmp");
    const Bytes file = Bmp24(2, 2, kPixels);
    {
        // The inner scope closes the file, which flushes it, before it is loaded.
        std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
        ASSERT_TRUE(f);
        std::fwrite(file.data(), 1, file.size(), f.get());
    }
    Image image;
    EXPECT_EQ(LoadImageFile(path.c_str(), &image), kOk);
    EXPECT_EQ(image.pixels.size(), 4u);
    std::filesystem::remove(path);
    // The image still holds four pixels from the first load, so this failure has to clear them.
    EXPECT_EQ(LoadImageFile(path.c_str(), &image), kFail);
    EXPECT_TRUE(image.pixels.empty());
    std::vector<uint8_t> bytes;
    EXPECT_EQ(ReadFileBytes(std::filesystem::temp_directory_path().c_str(), &bytes), kFail)
        << "a folder is not a file";
    EXPECT_EQ(LoadImageFile("/dev/zero", &image), kFail) << "a device never ends";

    TestSupport::TempFolder dir;
    // Declared after the folder, so it is destroyed first, while the folder still exists.
    TestSupport::FifoGuard fifo(dir / "pipe.tga");
    EXPECT_EQ(LoadImageFile(fifo.Path().c_str(), &image), kFail);
    // Opening a FIFO for reading normally blocks until a writer appears, so the error code alone
    // would not prove that the load returned by itself.
    EXPECT_FALSE(fifo.WasRescued()) << "opening the FIFO waited for a writer";
}

} // namespace
