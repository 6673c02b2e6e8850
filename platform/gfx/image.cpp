/*
 * Turns image files into 32-bit ARGB pixels with stb_image and puts such pixels into textures.
 * DecodeImage first inspects the raw bytes with the helpers above it, then decodes and repacks the
 * result into an Image. CreateTextureFromFileInMemory passes that Image to CreateTextureFromImage,
 * which fills the top level with FillTextureLevel and then derives the smaller ones with
 * BuildMipLevels. LoadImageFile takes the same decoding path from a file on disk but stops at the
 * Image. The functions keep no state between calls and report failure through HResult.
 */
#include "platform/gfx/image.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <stb_image.h>

#include "platform/safe_open.h"

namespace Gfx
{

namespace
{

// Lets a unique_ptr give the decoder's buffer back through stbi_image_free on every return path.
struct StbFree
{
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

// Averages the four 8-bit channels separately. Adding 2 before the division rounds to the nearest
// value, halves upwards: 1, 1, 2, 2 sum to 6 and give 8 / 4 = 2. The largest case, (1020 + 2) / 4,
// is still 255, so no channel spills into the next.
Colour32 Average4(Colour32 a, Colour32 b, Colour32 c, Colour32 d)
{
    Colour32 out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + ((c >> shift) & 0xFF) +
                             ((d >> shift) & 0xFF);
        out |= ((sum + 2) / 4) << shift;
    }
    return out;
}

// Builds the value byte by byte, so p needs no alignment and the host's byte order does not
// matter. Callers check that the bytes exist.
uint32_t Le16(const uint8_t* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8);
}

uint32_t Le32(const uint8_t* p)
{
    return Le16(p) | (Le16(p + 2) << 16);
}

bool StartsWith(const uint8_t* data, size_t size, const char* magic, size_t length)
{
    return size >= length && std::memcmp(data, magic, length) == 0;
}

// The decoder reads uncompressed BMP and TGA pixels past the end of a file
// as zeros; a file shorter than its header promises is damaged.
bool IsTruncated(const uint8_t* d, size_t size)
{
    if (StartsWith(d, size, "BM", 2))
    {
        // The short header's last field read here is the two bytes at 24, hence 26; the longer
        // header's is the four bytes at 30, hence 34 below.
        if (size < 26)
            return true;
        const uint64_t offset = Le32(d + 10);
        const uint32_t header = Le32(d + 14);
        // Sizes are signed, as a negative height is legal in BMP and marks rows stored from the
        // top. Holding them in 64 bits lets even -2147483648 be negated below.
        int64_t width = 0;
        int64_t height = 0;
        uint32_t bits = 0;
        uint32_t compression = 0;
        if (header == 12)
        {
            width = static_cast<int16_t>(Le16(d + 18));
            height = static_cast<int16_t>(Le16(d + 20));
            bits = Le16(d + 24);
        }
        else
        {
            if (size < 34)
                return true;
            width = static_cast<int32_t>(Le32(d + 18));
            height = static_cast<int32_t>(Le32(d + 22));
            bits = Le16(d + 28);
            compression = Le32(d + 30);
        }
        // Run-length packed pixels have no fixed size.
        if (compression != 0 && compression != 3 && compression != 6)
            return false;
        // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
        // 3 words, so 12 bytes.
        const uint64_t row =
            (static_cast<uint64_t>(width < 0 ? -width : width) * bits + 31) / 32 * 4;
        return size < offset + row * static_cast<uint64_t>(height < 0 ? -height : height);
    }
    // What no other kind claims is read as TGA.
    static const char* const kOthers[] = {"\x89PNG",          "\xFF\xD8", "GIF8", "8BPS",
                                          "\x53\x80\xF6\x34", "P5",       "P6",   "#?"};
    for (const char* magic : kOthers)
        if (StartsWith(d, size, magic, std::strlen(magic)))
            return false;
    if (size < 18)
        return true;
    // Only the unpacked types have a size that follows from the header; for others false means no
    // more than that this test does not apply.
    const uint32_t type = d[2];
    if (type != 1 && type != 2 && type != 3)
        return false;
    // Palette entries and pixels take whole bytes. A 2 x 2 image of 24 bits with no identification
    // field or palette needs 18 + 2 * 2 * 3 = 30 bytes.
    const uint64_t palette = d[1] ? uint64_t{Le16(d + 5)} * ((d[7] + 7u) / 8u) : 0;
    const uint64_t pixels = uint64_t{Le16(d + 12)} * Le16(d + 14) * ((d[16] + 7u) / 8u);
    return size < 18 + uint64_t{d[0]} + palette + pixels;
}

// The decoder builds each JPEG Huffman table without checking that it has at
// most 256 codes, and writes past its arrays when one has more. Every table
// it would read is checked first: the walk visits each marker segment and
// scans entropy-coded data up to the next marker, as the decoder does.
bool JpegTablesFit(const uint8_t* d, size_t size, size_t pos)
{
    // A true result says only that no oversized table was met before the walk ended, not that the
    // JPEG is otherwise sound.
    while (pos + 1 < size)
    {
        const uint8_t m = d[pos + 1];
        // Outside segments: fill bytes, stuffed zeros, restarts, padding.
        if (d[pos] != 0xFF || m == 0xFF || m == 0x00 || m == 0x01 || (m >= 0xD0 && m <= 0xD8))
        {
            ++pos;
            continue;
        }
        if (m == 0xD9 || pos + 3 >= size)
            return true;
        // The length is big-endian and counts its own two bytes, so a smaller value cannot be
        // stepped over and ends the walk.
        const size_t length = (size_t{d[pos + 2]} << 8) | d[pos + 3];
        if (length < 2)
            return true;
        if (m == 0xC4)
        {
            // Counts past the end of the data read as zero, so a table cut short is still summed
            // without leaving the buffer.
            auto byte = [d, size](size_t at) -> uint32_t
            {
                return at < size ? d[at] : 0;
            };
            // One segment may hold several tables, each of 1 + 16 + codes bytes. A length of 31
            // leaves 29, which one table of 12 codes uses up exactly. Every round takes off at
            // least 17, so the loop ends.
            int64_t remaining = static_cast<int64_t>(length) - 2;
            size_t p = pos + 4;
            while (remaining > 0)
            {
                ++p; // table class and number
                uint32_t codes = 0;
                for (int i = 0; i < 16; ++i)
                    codes += byte(p++);
                if (codes > 256)
                    return false;
                p += codes;
                remaining -= 17 + static_cast<int64_t>(codes);
            }
        }
        pos += 2 + length;
    }
    return true;
}

// The decoder reads the numbers of a pixmap header into an int without a
// bound, and mishandles 16-bit samples. The header is read here the way the
// decoder reads it: numbers of up to nine digits, samples of eight bits.
bool PixmapHeaderFits(const uint8_t* d, size_t size)
{
    size_t pos = 2;
    auto eof = [&]
    {
        return pos >= size;
    };
    // At the end it yields a character that is no space, digit or '#', so the loops below stop on
    // it.
    auto get = [&]
    {
        return pos < size ? static_cast<char>(d[pos++]) : '\0';
    };
    auto space = [](char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    // c is the one character of lookahead that skip and number share: it has been taken from the
    // data but not yet interpreted, and each of them leaves it on the first character it does not
    // want.
    char c = get();
    auto skip = [&]
    {
        for (;;)
        {
            while (!eof() && space(c))
                c = get();
            if (eof() || c != '#')
                break;
            while (!eof() && c != '\n' && c != '\r')
                c = get();
        }
    };
    // Nine digits reach 999999999 at most, which fits an int as well as value; a tenth digit
    // fails. No digits at all give 0 and succeed.
    auto number = [&](uint32_t& value)
    {
        value = 0;
        for (int digits = 0; !eof() && c >= '0' && c <= '9'; c = get())
        {
            if (++digits > 9)
                return false;
            value = value * 10 + static_cast<uint32_t>(c - '0');
        }
        return true;
    };
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t maxValue = 0;
    skip();
    if (!number(width))
        return false;
    skip();
    if (!number(height))
        return false;
    skip();
    return number(maxValue) && maxValue <= 255;
}

// Texture files are BMP, TGA, PNG, JPEG and 8-bit PPM or PGM. The decoder
// knows more kinds, but its readers of GIF, PSD, PIC and HDR files and of
// 16-bit pixmaps are not safe with damaged input, so those are refused.
bool IsAcceptedKind(const stbi_uc* d, size_t size)
{
    static const char* const kRefused[] = {"GIF8", "8BPS", "\x53\x80\xF6\x34", "#?RADIANCE",
                                           "#?RGBE"};
    for (const char* magic : kRefused)
        if (StartsWith(d, size, magic, std::strlen(magic)))
            return false;
    // The decoder takes any run of 0xFF bytes before the start marker.
    size_t start = 0;
    while (start < size && d[start] == 0xFF)
        ++start;
    // For FF FF D8 start is 2, and the table walk begins at 3, just after the start marker.
    if (start > 0 && start < size && d[start] == 0xD8)
        return JpegTablesFit(d, size, start + 1);
    if (StartsWith(d, size, "P5", 2) || StartsWith(d, size, "P6", 2))
        return PixmapHeaderFits(d, size);
    // Other data is not approved by this, only passed on: DecodeImage still asks the decoder for
    // its header and runs IsTruncated.
    return true;
}

// Both formats hold four bytes per texel, which the row copies and the averaging below depend on.
bool IsColourFormat(Format f)
{
    return f == Format::A8R8G8B8 || f == Format::X8R8G8B8;
}

} // namespace

// The image is emptied before the data is looked at, so a failure leaves no old pixels behind. For
// the same reason data must not point into image->pixels.
HResult DecodeImage(const void* data, size_t size, Image* image)
{
    if (!image)
        return kInvalidCall;
    *image = Image{};
    // The decoder takes the length as an int, so a larger size could not be passed on.
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX))
        return kInvalidData;
    const auto* bytes = static_cast<const stbi_uc*>(data);
    const int length = static_cast<int>(size);
    int w = 0;
    int h = 0;
    int channels = 0;
    // The header alone tells the size: refuse huge images before the
    // decoder allocates for them.
    if (!IsAcceptedKind(bytes, size) || !stbi_info_from_memory(bytes, length, &w, &h, &channels) ||
        w <= 0 || h <= 0 || static_cast<uint32_t>(w) > kMaxImageSide ||
        static_cast<uint32_t>(h) > kMaxImageSide || IsTruncated(bytes, size))
        return kInvalidData;
    // The last argument asks for four channels whatever the file holds, so the loop below can step
    // by 4; a file without alpha gets 255. The call writes w and h again, which is why they are
    // checked a second time.
    std::unique_ptr<stbi_uc, StbFree> rgba(
        stbi_load_from_memory(bytes, length, &w, &h, &channels, 4));
    if (!rgba || w <= 0 || h <= 0 || static_cast<uint32_t>(w) > kMaxImageSide ||
        static_cast<uint32_t>(h) > kMaxImageSide)
        return kInvalidData;
    image->width = static_cast<uint32_t>(w);
    image->height = static_cast<uint32_t>(h);
    image->pixels.resize(size_t{image->width} * image->height);
    const stbi_uc* p = rgba.get();
    for (Colour32& c : image->pixels)
    {
        c = (Colour32{p[3]} << 24) | (Colour32{p[0]} << 16) | (Colour32{p[1]} << 8) | p[2];
        p += 4;
    }
    return kOk;
}

HResult ReadFileBytes(const char* path, std::vector<uint8_t>* bytes)
{
    if (!path || !bytes)
        return kInvalidCall;
    return Platform::ReadRegularFile(path, kMaxImageFileSize, *bytes) ? kOk : kFail;
}

// An unreadable file gives the error of ReadFileBytes, and a file that was read but is no usable
// image gives kInvalidData, so callers can tell the two apart.
HResult LoadImageFile(const char* path, Image* image)
{
    if (!image)
        return kInvalidCall;
    *image = Image{};
    std::vector<uint8_t> bytes;
    const HResult hr = ReadFileBytes(path, &bytes);
    if (Failed(hr))
        return hr;
    return DecodeImage(bytes.data(), bytes.size(), image);
}

HResult FillTextureLevel(Texture* texture, uint32_t level, const Colour32* pixels, uint32_t width,
                         uint32_t height, uint32_t pitch)
{
    // pitch counts bytes, not pixels, and may exceed the row's own length when the source has
    // padding or is part of a wider image.
    if (!texture || !pixels || !IsColourFormat(texture->GetFormat()) ||
        level >= texture->GetLevelCount() || pitch < width * 4)
        return kInvalidCall;
    const uint32_t w = std::min(width, texture->GetLevelWidth(level));
    const uint32_t h = std::min(height, texture->GetLevelHeight(level));
    // An empty area counts as success, and the texture is not locked for it.
    if (w == 0 || h == 0)
        return kOk;
    Rect rect{0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h)};
    LockedRect locked;
    const HResult hr = texture->LockRect(level, &locked, &rect, 0);
    if (Failed(hr))
        return hr;
    const auto* src = reinterpret_cast<const uint8_t*>(pixels);
    auto* dst = static_cast<uint8_t*>(locked.bits);
    // Source and texture may space their rows differently, so each row is copied by itself and
    // only its w * 4 visible bytes are touched.
    for (uint32_t y = 0; y < h; ++y)
        std::memcpy(dst + size_t{y} * static_cast<uint32_t>(locked.pitch), src + size_t{y} * pitch,
                    size_t{w} * 4);
    return texture->UnlockRect(level);
}

HResult BuildMipLevels(Texture* texture)
{
    if (!texture || !IsColourFormat(texture->GetFormat()))
        return kInvalidCall;
    // The order matters: each level is read as the source of the next one, so it must be finished
    // and unlocked first. Level 0 must be filled by the caller.
    for (uint32_t level = 1; level < texture->GetLevelCount(); ++level)
    {
        const uint32_t sw = texture->GetLevelWidth(level - 1);
        const uint32_t sh = texture->GetLevelHeight(level - 1);
        const uint32_t spitch = texture->GetLevelPitch(level - 1);
        const uint8_t* src = texture->GetLevelData(level - 1);
        LockedRect locked;
        const HResult hr = texture->LockRect(level, &locked, nullptr, 0);
        if (Failed(hr))
            return hr;
        const uint32_t w = texture->GetLevelWidth(level);
        const uint32_t h = texture->GetLevelHeight(level);
        // Coordinates are clamped to the last row and column, for a source only one texel wide or
        // high. From a 4 x 1 level, texel (0, 0) averages (0, 0) and (1, 0), each counted twice.
        auto texel = [&](uint32_t x, uint32_t y)
        {
            Colour32 c;
            std::memcpy(&c, src + size_t{std::min(y, sh - 1)} * spitch + std::min(x, sw - 1) * 4,
                        4);
            return c;
        };
        for (uint32_t y = 0; y < h; ++y)
        {
            auto* row = static_cast<uint8_t*>(locked.bits) +
                        size_t{y} * static_cast<uint32_t>(locked.pitch);
            for (uint32_t x = 0; x < w; ++x)
            {
                const Colour32 c = Average4(texel(2 * x, 2 * y), texel(2 * x + 1, 2 * y),
                                            texel(2 * x, 2 * y + 1), texel(2 * x + 1, 2 * y + 1));
                std::memcpy(row + x * 4, &c, 4);
            }
        }
        texture->UnlockRect(level);
    }
    return kOk;
}

HResult CreateTextureFromImage(Device* device, const Image& image, uint32_t mipLevels,
                               uint32_t usage, Pool pool, Texture** texture)
{
    if (!texture)
        return kInvalidCall;
    *texture = nullptr;
    // FillTextureLevel gets only a pointer and the sizes, so the pixel count has to match them
    // here or it would read past the vector.
    if (!device || image.width == 0 || image.height == 0 ||
        image.pixels.size() != size_t{image.width} * image.height)
        return kInvalidCall;
    // The new texture stays in a local until every level is filled. On failure it is released and
    // the caller's pointer remains null; on success the caller takes over the reference.
    Texture* t = nullptr;
    HResult hr = device->CreateTexture(image.width, image.height, mipLevels, usage,
                                       Format::A8R8G8B8, pool, &t);
    if (Failed(hr))
        return hr;
    hr = FillTextureLevel(t, 0, image.pixels.data(), image.width, image.height, image.width * 4);
    if (Succeeded(hr))
        hr = BuildMipLevels(t);
    if (Failed(hr))
    {
        t->Release();
        return hr;
    }
    *texture = t;
    return kOk;
}

HResult CreateTextureFromFileInMemory(Device* device, const void* data, size_t size,
                                      uint32_t mipLevels, uint32_t usage, Pool pool,
                                      Texture** texture, ImageInfo* info)
{
    if (!texture)
        return kInvalidCall;
    *texture = nullptr;
    if (!device)
        return kInvalidCall;
    Image image;
    HResult hr = DecodeImage(data, size, &image);
    if (Failed(hr))
        return hr;
    hr = CreateTextureFromImage(device, image, mipLevels, usage, pool, texture);
    // info is written only on success. The level count comes from the texture because mipLevels
    // may be 0, which asks for the full chain rather than naming a number.
    if (Succeeded(hr) && info)
        *info = ImageInfo{image.width, image.height, (*texture)->GetLevelCount(), Format::A8R8G8B8};
    return hr;
}

} // namespace Gfx
