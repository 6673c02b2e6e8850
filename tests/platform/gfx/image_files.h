#pragma once

#include <cstdint>
#include <vector>

// Image files built byte by byte for the image tests, so that every field a
// test depends on is in view.
namespace TestImages
{

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

inline void Put32(Bytes& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

inline void Put32Be(Bytes& b, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(static_cast<uint8_t>(v >> s));
}

// Pixels are 0xAARRGGBB, rows from the top.
inline Bytes Bmp24(uint32_t w, uint32_t h, const std::vector<uint32_t>& px)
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
inline Bytes Tga32(uint32_t w, uint32_t h, const std::vector<uint32_t>& px, bool rle)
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

inline uint32_t Crc32(const uint8_t* p, size_t n)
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

inline void Chunk(Bytes& png, const char* type, const Bytes& data)
{
    Put32Be(png, static_cast<uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Put32Be(png, Crc32(body.data(), body.size()));
}

// A PNG holding `raw` (the filtered rows) in one stored (uncompressed)
// deflate block, after a header for w x h RGBA pixels.
inline Bytes PngStored(uint32_t w, uint32_t h, const Bytes& raw, bool interlaced = false)
{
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
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, static_cast<uint8_t>(interlaced ? 1 : 0)});
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

// RGBA PNG of the pixels, in rows or in the seven interlace passes.
inline Bytes PngRgba(uint32_t w, uint32_t h, const std::vector<uint32_t>& px,
                     bool interlaced = false)
{
    struct Pass
    {
        uint32_t x, y, dx, dy;
    };
    const std::vector<Pass> passes =
        interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                   : std::vector<Pass>{{0, 0, 1, 1}};
    Bytes raw;
    for (const Pass& p : passes)
        for (uint32_t y = p.y; y < h; y += p.dy)
        {
            if (p.x >= w)
                break;
            raw.push_back(0);
            for (uint32_t x = p.x; x < w; x += p.dx)
            {
                const uint32_t c = px[y * w + x];
                for (int s : {16, 8, 0, 24})
                    raw.push_back(static_cast<uint8_t>(c >> s));
            }
        }
    return PngStored(w, h, raw, interlaced);
}

inline Bytes Pixmap16()
{
    const char header[] = "P6\n1 1\n65535\n";
    Bytes b(header, header + sizeof(header) - 1);
    b.resize(b.size() + 6, 0x80);
    return b;
}

// Writes bits from the most significant end, pads the last byte with ones
// and stuffs a zero after every 0xFF, as JPEG coded data is.
class JpegBits
{
public:
    void Put(uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            bits_.push_back(((value >> i) & 1u) != 0);
    }
    Bytes Data() const
    {
        std::vector<bool> bits = bits_;
        while (bits.size() % 8)
            bits.push_back(true);
        Bytes out;
        for (size_t i = 0; i < bits.size(); i += 8)
        {
            uint8_t byte = 0;
            for (size_t k = 0; k < 8; ++k)
                byte = static_cast<uint8_t>((byte << 1) | (bits[i + k] ? 1 : 0));
            out.push_back(byte);
            if (byte == 0xFF)
                out.push_back(0);
        }
        return out;
    }

private:
    std::vector<bool> bits_;
};

// A grey JPEG of flat blocks (it decodes to 0x80 everywhere), coded with the
// shortest codes there are: a DC table with one 1-bit code (difference 0)
// and an AC table of the 15 end-of-band symbols at 4 bits each, the first of
// which is the end of block.
class GreyJpeg
{
public:
    GreyJpeg(uint32_t width, uint32_t height, bool progressive)
        : width_(width), height_(height), progressive_(progressive)
    {
    }

    uint64_t Blocks() const { return uint64_t{(width_ + 7) / 8} * ((height_ + 7) / 8); }

    // Coded data of `count` bits of zero.
    static Bytes ZeroBits(uint64_t count)
    {
        JpegBits bits;
        for (uint64_t i = 0; i < count; ++i)
            bits.Put(0, 1);
        return bits.Data();
    }
    // The data of a sequential scan: every block a DC code and an end of block.
    Bytes SequentialData() const { return ZeroBits(5 * Blocks()); }
    // A progressive DC scan: one bit a block.
    Bytes DcData() const { return ZeroBits(Blocks()); }
    // A progressive AC scan: every block empty, in runs of up to 32767.
    Bytes AcData() const
    {
        JpegBits bits;
        for (uint64_t left = Blocks(); left > 0;)
        {
            const uint32_t run = static_cast<uint32_t>(left < 32767 ? left : 32767);
            int k = 0;
            while ((run >> (k + 1)) != 0)
                ++k;
            bits.Put(static_cast<uint32_t>(k), 4);
            bits.Put(run - (1u << k), k);
            left -= run;
        }
        return bits.Data();
    }

    // A scan of the one component, spectral selection start to end, with
    // the DC table in the high half of `tables` and the AC table in the low.
    GreyJpeg& Scan(uint8_t start, uint8_t end, const Bytes& data, uint8_t tables = 0x00)
    {
        Segment(0xDA, {1, 1, tables, start, end, 0});
        file_.insert(file_.end(), data.begin(), data.end());
        return *this;
    }

    // The file so far, with the end marker unless told otherwise.
    Bytes File(bool withEnd = true) const
    {
        Bytes out = Header();
        out.insert(out.end(), file_.begin(), file_.end());
        if (withEnd)
            out.insert(out.end(), {0xFF, 0xD9});
        return out;
    }

private:
    void Segment(uint8_t marker, const Bytes& body) { Append(file_, marker, body); }

    static void Append(Bytes& out, uint8_t marker, const Bytes& body)
    {
        out.insert(out.end(), {0xFF, marker});
        Put16Be(out, static_cast<uint32_t>(body.size() + 2));
        out.insert(out.end(), body.begin(), body.end());
    }

    static void Put16Be(Bytes& b, uint32_t v)
    {
        b.push_back(static_cast<uint8_t>(v >> 8));
        b.push_back(static_cast<uint8_t>(v));
    }

    Bytes Header() const
    {
        Bytes out{0xFF, 0xD8};
        Bytes quant(65, 1);
        quant[0] = 0;
        Append(out, 0xDB, quant);
        Bytes frame{8};
        Put16Be(frame, height_);
        Put16Be(frame, width_);
        frame.insert(frame.end(), {1, 1, 0x11, 0});
        Append(out, progressive_ ? 0xC2 : 0xC0, frame);
        Append(out, 0xC4, {0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00});
        Bytes ac{0x10, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        for (uint8_t k = 0; k < 15; ++k)
            ac.push_back(static_cast<uint8_t>(k << 4));
        Append(out, 0xC4, ac);
        return out;
    }

    uint32_t width_;
    uint32_t height_;
    bool progressive_;
    Bytes file_;
};

} // namespace TestImages
