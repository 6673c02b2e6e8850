#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

#include "platform/gfx/image.h"
#include "platform/gfx/testing/recording_device.h"
#include "tests/support/fifo_guard.h"
#include "tests/support/temp_folder.h"

using namespace Gfx;
using Bytes = std::vector<uint8_t>;

namespace
{

void Put16(Bytes& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(Bytes& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

void Put32Be(Bytes& b, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(static_cast<uint8_t>(v >> s));
}

// Pixels are 0xAARRGGBB, rows from the top.
Bytes Bmp24(uint32_t w, uint32_t h, const std::vector<uint32_t>& px)
{
    const uint32_t row = (w * 3 + 3) & ~3u;
    Bytes b{'B', 'M'};
    Put32(b, 54 + row * h);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, w);
    Put32(b, h);
    Put16(b, 1);
    Put16(b, 24);
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    for (uint32_t y = h; y-- > 0;)
    {
        for (uint32_t x = 0; x < w; ++x)
        {
            const uint32_t c = px[y * w + x];
            b.push_back(static_cast<uint8_t>(c));
            b.push_back(static_cast<uint8_t>(c >> 8));
            b.push_back(static_cast<uint8_t>(c >> 16));
        }
        b.resize(b.size() + row - w * 3, 0);
    }
    return b;
}

// 32-bit true-colour TGA, top-left origin, optionally run-length packed
// (every pixel its own raw packet).
Bytes Tga32(uint32_t w, uint32_t h, const std::vector<uint32_t>& px, bool rle)
{
    Bytes b{0, 0, static_cast<uint8_t>(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(b, w);
    Put16(b, h);
    b.push_back(32);
    b.push_back(0x28);
    for (uint32_t c : px)
    {
        if (rle)
            b.push_back(0);
        Put32(b, c);
    }
    return b;
}

uint32_t Crc32(const uint8_t* p, size_t n)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i)
    {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

void Chunk(Bytes& png, const char* type, const Bytes& data)
{
    Put32Be(png, static_cast<uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Put32Be(png, Crc32(body.data(), body.size()));
}

// RGBA PNG with the image data in one stored (uncompressed) deflate block.
Bytes PngRgba(uint32_t w, uint32_t h, const std::vector<uint32_t>& px)
{
    Bytes raw;
    for (uint32_t y = 0; y < h; ++y)
    {
        raw.push_back(0);
        for (uint32_t x = 0; x < w; ++x)
        {
            const uint32_t c = px[y * w + x];
            for (int s : {16, 8, 0, 24})
                raw.push_back(static_cast<uint8_t>(c >> s));
        }
    }
    Bytes z{0x78, 0x01, 0x01};
    Put16(z, static_cast<uint32_t>(raw.size()));
    Put16(z, static_cast<uint32_t>(~raw.size() & 0xFFFF));
    z.insert(z.end(), raw.begin(), raw.end());
    uint32_t a = 1, bsum = 0;
    for (uint8_t v : raw)
    {
        a = (a + v) % 65521;
        bsum = (bsum + a) % 65521;
    }
    Put32Be(z, (bsum << 16) | a);
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    Put32Be(ihdr, w);
    Put32Be(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

Bytes Pixmap16()
{
    const char header[] = "P6\n1 1\n65535\n";
    Bytes b(header, header + sizeof(header) - 1);
    b.resize(b.size() + 6, 0x80);
    return b;
}

const std::vector<uint32_t> kPixels = {0xFFFF0000u, 0x8000FF00u, 0x400000FFu, 0x00FFFFFFu};

TEST(ImageTest, DecodesEachFileKindToArgb)
{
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
    std::memcpy(huge.data() + 18, &side, 4);
    Bytes badBmp = Bmp24(2, 2, kPixels);
    badBmp[28] = 7; // bits per pixel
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
        image.width = 5;
        EXPECT_EQ(DecodeImage(c.file.data(), c.file.size(), &image), kInvalidData) << c.what;
        EXPECT_EQ(image.width, 0u) << c.what;
        EXPECT_TRUE(image.pixels.empty()) << c.what;
    }
}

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
    std::unique_ptr<Texture> holder(t);
    EXPECT_EQ(info.width, 4u);
    EXPECT_EQ(info.height, 2u);
    EXPECT_EQ(info.mipLevels, 3u);
    EXPECT_EQ(t->GetFormat(), Format::A8R8G8B8);
    // Texels are stored as the bytes blue, green, red, alpha.
    const uint8_t* top = t->GetLevelData(0);
    EXPECT_EQ(top[4], 0xFF);
    EXPECT_EQ(top[6], 0x00);
    EXPECT_EQ(top[7], 0xFF);
    uint32_t level1[2];
    std::memcpy(level1, t->GetLevelData(1), 8);
    EXPECT_EQ(level1[0], 0xFF000080u);
    EXPECT_EQ(level1[1], 0x80FFFFFFu);
    uint32_t level2;
    std::memcpy(&level2, t->GetLevelData(2), 4);
    EXPECT_EQ(level2, 0xC08080C0u);
}

TEST_F(ImageTextureTest, FailuresLeaveNothingBehind)
{
    const Bytes file = Tga32(2, 2, kPixels, false);
    Texture* t = reinterpret_cast<Texture*>(1);
    device.FailNext(RecordingDevice::FailPoint::CreateTexture, kOutOfVideoMemory);
    EXPECT_EQ(
        CreateTextureFromFileInMemory(&device, file.data(), file.size(), 0, 0, Pool::Managed, &t),
        kOutOfVideoMemory);
    EXPECT_EQ(t, nullptr);
    device.FailNext(RecordingDevice::FailPoint::LockTexture, kInvalidCall, 1);
    EXPECT_EQ(
        CreateTextureFromFileInMemory(&device, file.data(), file.size(), 0, 0, Pool::Managed, &t),
        kInvalidCall)
        << "a mip level that cannot be filled";
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(device.GetLiveResourceCount(), 0u);

    device.ClearLog();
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
        std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
        ASSERT_TRUE(f);
        std::fwrite(file.data(), 1, file.size(), f.get());
    }
    Image image;
    EXPECT_EQ(LoadImageFile(path.c_str(), &image), kOk);
    EXPECT_EQ(image.pixels.size(), 4u);
    std::filesystem::remove(path);
    EXPECT_EQ(LoadImageFile(path.c_str(), &image), kFail);
    EXPECT_TRUE(image.pixels.empty());
    std::vector<uint8_t> bytes;
    EXPECT_EQ(ReadFileBytes(std::filesystem::temp_directory_path().c_str(), &bytes), kFail)
        << "a folder is not a file";
    EXPECT_EQ(LoadImageFile("/dev/zero", &image), kFail) << "a device never ends";

    TestSupport::TempFolder dir;
    TestSupport::FifoGuard fifo(dir / "pipe.tga");
    EXPECT_EQ(LoadImageFile(fifo.Path().c_str(), &image), kFail);
    EXPECT_FALSE(fifo.WasRescued()) << "opening the FIFO waited for a writer";
}

} // namespace
