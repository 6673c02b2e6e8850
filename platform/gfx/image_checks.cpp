#include "platform/gfx/image_checks.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <stb_image.h>

#include "platform/gfx/image.h"

namespace Gfx
{

namespace
{

uint32_t Le16(const uint8_t* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8);
}

uint32_t Le32(const uint8_t* p)
{
    return Le16(p) | (Le16(p + 2) << 16);
}

uint32_t Be32(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool StartsWith(const uint8_t* data, size_t size, const char* magic)
{
    const size_t length = std::strlen(magic);
    return size >= length && std::memcmp(data, magic, length) == 0;
}

const char kPngSignature[] = "\x89PNG\r\n\x1A\n";

// The decoder reads uncompressed BMP pixels past the end of a file as
// zeros; a file shorter than its header promises is damaged.
bool BmpFits(const uint8_t* d, size_t size)
{
    if (size < 26)
        return false;
    const uint64_t offset = Le32(d + 10);
    const uint32_t header = Le32(d + 14);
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
            return false;
        width = static_cast<int32_t>(Le32(d + 18));
        height = static_cast<int32_t>(Le32(d + 22));
        bits = Le16(d + 28);
        compression = Le32(d + 30);
    }
    // Run-length packed pixels have no fixed size, and the decoder refuses
    // them. Every other compression it reads as plain pixels (it takes a
    // value above 2^31 as negative and lets it through).
    if (compression == 1 || compression == 2)
        return true;
    const uint64_t row = (static_cast<uint64_t>(width < 0 ? -width : width) * bits + 31) / 32 * 4;
    return size >= offset + row * static_cast<uint64_t>(height < 0 ? -height : height);
}

// TGA pixels, palette and run-length packets as the decoder reads them: the
// pixel data starts after the identification field and, for a colour-mapped
// image, after as many bytes as the first palette index says and the
// palette; every pixel (and palette entry) takes its bits rounded up to
// whole bytes. The decoder reads past the end as zeros, so an image whose
// data, or whose packets, stop before its last pixel is damaged: a header
// alone could otherwise announce 8192 x 8192 pixels of nothing.
bool TgaFits(const uint8_t* d, size_t size)
{
    if (size < 18)
        return false;
    const bool indexed = d[1] != 0;
    const bool packed = d[2] >= 8;
    uint64_t pos = 18 + uint64_t{d[0]};
    if (indexed)
        pos += Le16(d + 3) + uint64_t{Le16(d + 5)} * ((d[7] + 7u) / 8u);
    const uint64_t pixelBytes = (d[16] + 7u) / 8u;
    const uint64_t pixels = uint64_t{Le16(d + 12)} * Le16(d + 14);
    if (!packed)
        return pos + pixels * pixelBytes <= size;
    for (uint64_t covered = 0; covered < pixels;)
    {
        if (pos >= size)
            return false;
        const uint8_t packet = d[pos++];
        const uint64_t count = std::min<uint64_t>(1u + (packet & 0x7Fu), pixels - covered);
        // A repeated packet holds one pixel, a raw one a pixel per count.
        pos += (packet & 0x80u) ? pixelBytes : count * pixelBytes;
        if (pos > size)
            return false;
        covered += count;
    }
    return true;
}

// The decoder reads the numbers of a pixmap header into an int without a
// bound, mishandles 16-bit samples and leaves the pixels of a short file
// unwritten. The header is read here the way the decoder reads it: numbers
// of up to nine digits, the character after each one taken with it, and
// samples of eight bits; then the samples must all be there.
bool PixmapFits(const uint8_t* d, size_t size)
{
    const uint64_t channels = d[1] == '6' ? 3 : 1;
    size_t pos = 2;
    auto eof = [&]
    {
        return pos >= size;
    };
    auto get = [&]
    {
        return pos < size ? static_cast<char>(d[pos++]) : '\0';
    };
    auto space = [](char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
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
    if (!number(maxValue) || maxValue > 255)
        return false;
    return size - std::min(pos, size) >= uint64_t{width} * height * channels;
}

// The bytes the image data of a PNG inflates to when it is whole: a filter
// byte and the packed samples of every row, of every interlace pass.
uint64_t PngRawSize(uint64_t width, uint64_t height, uint32_t depth, uint32_t colour,
                    bool interlaced)
{
    static const uint32_t kChannels[] = {1, 0, 3, 1, 2, 0, 4};
    const uint64_t bits = uint64_t{depth} * (colour < 7 ? kChannels[colour] : 0);
    auto rows = [bits](uint64_t w, uint64_t h)
    {
        return w && h ? h * (1 + (w * bits + 7) / 8) : 0;
    };
    if (!interlaced)
        return rows(width, height);
    static const uint32_t kX[] = {0, 4, 0, 2, 0, 1, 0}, kY[] = {0, 0, 4, 0, 2, 0, 1};
    static const uint32_t kDx[] = {8, 8, 4, 4, 2, 2, 1}, kDy[] = {8, 8, 8, 4, 4, 2, 2};
    uint64_t total = 0;
    for (int p = 0; p < 7; ++p)
        total += rows((width + kDx[p] - 1 - std::min<uint64_t>(kX[p], width)) / kDx[p],
                      (height + kDy[p] - 1 - std::min<uint64_t>(kY[p], height)) / kDy[p]);
    return total;
}

// The decoder takes a PNG's chunk lengths on trust: it makes room for a
// chunk of image data before reading it, however long the file is, so a
// hundred bytes claiming a gigabyte of data take a gigabyte. It inflates
// the image data into memory it grows without a limit and only then
// compares it with the image's size, so a megabyte of data announcing one
// pixel could take a gigabyte and seconds. Every chunk must lie within the
// file, and the data is inflated here into a buffer of the image's size,
// which it must not overflow.
bool PngDataFits(const uint8_t* d, size_t size)
{
    // Chunks as the decoder walks them, up to the end chunk: length, type,
    // data, checksum. It takes the first header chunk, wherever it is.
    const uint8_t* header = nullptr;
    std::vector<char> data;
    bool headerless = false;
    for (size_t pos = 8; pos + 8 <= size;)
    {
        const uint64_t length = Be32(d + pos);
        const uint8_t* type = d + pos + 4;
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
        if (pos + 12 + length > size)
            return false;
        if (std::memcmp(type, "IDAT", 4) == 0)
            data.insert(data.end(), d + pos + 8, d + pos + 8 + length);
        else if (std::memcmp(type, "IHDR", 4) == 0 && length == 13 && !header)
            header = d + pos + 8;
        else if (std::memcmp(type, "CgBI", 4) == 0)
            headerless = true; // a variant whose data has no zlib header
        pos += 12 + static_cast<size_t>(length);
    }
    if (!header)
        return false;
    const uint32_t width = Be32(header);
    const uint32_t height = Be32(header + 4);
    if (width > kMaxImageSide || height > kMaxImageSide)
        return false;
    const uint64_t raw = PngRawSize(width, height, header[8], header[9], header[12] != 0);
    if (raw == 0 || raw > INT_MAX || data.size() > INT_MAX)
        return false;
    std::vector<char> out(static_cast<size_t>(raw));
    const int inflated = (headerless ? stbi_zlib_decode_noheader_buffer : stbi_zlib_decode_buffer)(
        out.data(), static_cast<int>(raw), data.data(), static_cast<int>(data.size()));
    return inflated >= 0;
}

} // namespace

bool IsDecodable(const uint8_t* d, size_t size, uint32_t* passes)
{
    uint32_t unused = 0;
    if (!passes)
        passes = &unused;
    *passes = 1;
    if (!d || size == 0)
        return false;
    // Texture files are BMP, TGA, PNG, JPEG and 8-bit PPM or PGM. The
    // decoder knows more kinds, but its readers of GIF, PSD, PIC and HDR
    // files are not safe with damaged input, so those are refused.
    for (const char* magic : {"GIF8", "8BPS", "\x53\x80\xF6\x34", "#?RADIANCE", "#?RGBE"})
        if (StartsWith(d, size, magic))
            return false;
    // The decoder takes any run of 0xFF bytes before the start marker.
    size_t start = 0;
    while (start < size && d[start] == 0xFF)
        ++start;
    bool fits = true;
    if (start > 0 && start < size && d[start] == 0xD8)
        fits = IsDecodableJpeg(d, size, start + 1, passes);
    else if (StartsWith(d, size, "P5") || StartsWith(d, size, "P6"))
        fits = PixmapFits(d, size);
    else if (StartsWith(d, size, "BM"))
        fits = BmpFits(d, size);
    else if (StartsWith(d, size, kPngSignature))
        fits = PngDataFits(d, size);
    // Anything else that the decoder recognises is read as TGA.
    else
        fits = TgaFits(d, size);
    return fits;
}

bool DropEmptyPngDataChunks(const uint8_t* d, size_t size, std::vector<uint8_t>& out)
{
    out.clear();
    if (!d || !StartsWith(d, size, kPngSignature))
        return false;
    // Chunks as the decoder walks them: length, type, data, checksum (which
    // it does not check, so dropping a chunk needs no new checksums).
    bool dropped = false;
    size_t copied = 0;
    for (size_t pos = 8; pos + 8 <= size;)
    {
        const uint64_t length = Be32(d + pos);
        const bool empty = length == 0 && std::memcmp(d + pos + 4, "IDAT", 4) == 0;
        if (std::memcmp(d + pos + 4, "IEND", 4) == 0 || pos + 12 + length > size)
            break;
        if (empty)
        {
            out.insert(out.end(), d + copied, d + pos);
            copied = pos + 12;
            dropped = true;
        }
        pos += 12 + static_cast<size_t>(length);
    }
    if (!dropped)
        return false;
    out.insert(out.end(), d + copied, d + size);
    return true;
}

} // namespace Gfx
