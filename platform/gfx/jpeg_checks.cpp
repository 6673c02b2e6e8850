#include <algorithm>

#include "platform/gfx/image.h"
#include "platform/gfx/image_checks.h"

// The JPEG walk of IsDecodable. The decoder decodes every block of a scan
// whatever data the scan holds, reading zeros once its data ends, so a few
// hundred bytes of empty progressive scans can keep it busy for seconds. A
// scan is therefore accepted only when its coded data could hold its
// blocks: every Huffman code takes at least one bit, a sequential scan
// codes each block's DC difference and at least one AC symbol, a DC scan of
// a progressive image at least one bit a block, and an AC scan a run of up
// to 32767 empty blocks in one symbol. The decoder also decodes with tables
// that were never defined, reading past its arrays, so every table a scan
// uses must have been defined before it.
namespace Gfx
{

namespace
{

struct Component
{
    uint32_t id = 0;
    uint32_t h = 1;
    uint32_t v = 1;
    uint32_t quantTable = 0;
};

struct Frame
{
    bool seen = false;
    bool progressive = false;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t count = 0;
    Component components[4];
    uint32_t hMax = 1;
    uint32_t vMax = 1;
};

uint64_t CeilDiv(uint64_t a, uint64_t b)
{
    return (a + b - 1) / b;
}

class JpegWalk
{
public:
    JpegWalk(const uint8_t* d, size_t size) : d_(d), size_(size) {}

    bool Run(size_t pos, uint32_t* passes)
    {
        while (pos + 1 < size_)
        {
            const uint8_t m = d_[pos + 1];
            // Outside segments: fill bytes, stuffed zeros, restarts, padding.
            if (d_[pos] != 0xFF || m == 0xFF || m == 0x00 || m == 0x01 || (m >= 0xD0 && m <= 0xD8))
            {
                ++pos;
                continue;
            }
            if (m == 0xD9)
            {
                *passes = frame_.progressive ? std::max<uint32_t>(scans_, 1) : 1;
                return frame_.seen && scans_ > 0;
            }
            if (pos + 3 >= size_)
                return false;
            const size_t length = (size_t{d_[pos + 2]} << 8) | d_[pos + 3];
            if (length < 2 || pos + 2 + length > size_)
                return false;
            const uint8_t* segment = d_ + pos + 4;
            const size_t segmentSize = length - 2;
            bool ok = true;
            if (m == 0xC4)
                ok = HuffmanTablesFit(pos + 4, segmentSize);
            else if (m == 0xDB)
                ok = QuantTablesFit(segment, segmentSize);
            else if ((m == 0xC0 || m == 0xC1 || m == 0xC2) && !frame_.seen)
                ok = ReadFrame(segment, segmentSize, m == 0xC2);
            pos += 2 + length;
            if (m == 0xDA)
                ok = ScanFits(segment, segmentSize, pos);
            if (!ok)
                return false;
        }
        // The file ends without an end marker: the decoder would fail once
        // it had decoded everything.
        return false;
    }

private:
    // The decoder builds each Huffman table without checking that it has at
    // most 256 codes, and writes past its arrays when one has more. It reads
    // the tables one after the other, taking the bytes that follow from the
    // file, past the segment's end if its length says too little.
    bool HuffmanTablesFit(size_t p, size_t length)
    {
        auto byte = [this](size_t at) -> uint32_t
        {
            return at < size_ ? d_[at] : 0;
        };
        for (int64_t remaining = static_cast<int64_t>(length); remaining > 0;)
        {
            const uint32_t kind = byte(p) >> 4;
            const uint32_t number = byte(p) & 15;
            ++p;
            if (kind > 1 || number > 3)
                return false; // the decoder refuses it too
            uint32_t codes = 0;
            for (int i = 0; i < 16; ++i)
                codes += byte(p++);
            if (codes > 256)
                return false;
            huffman_[kind][number] = true;
            p += codes;
            remaining -= 17 + static_cast<int64_t>(codes);
        }
        return true;
    }

    bool QuantTablesFit(const uint8_t* s, size_t size)
    {
        size_t p = 0;
        while (p < size)
        {
            const uint32_t precision = s[p] >> 4;
            const uint32_t number = s[p] & 15;
            if (precision > 1 || number > 3)
                return false;
            p += 1 + 64 * (precision + 1);
            if (p > size)
                return false;
            quant_[number] = true;
        }
        return true;
    }

    bool ReadFrame(const uint8_t* s, size_t size, bool progressive)
    {
        if (size < 6)
            return false;
        frame_.width = (uint32_t{s[3]} << 8) | s[4];
        frame_.height = (uint32_t{s[1]} << 8) | s[2];
        frame_.count = s[5];
        if (frame_.count < 1 || frame_.count > 4 || size < 6 + 3 * size_t{frame_.count})
            return false;
        for (uint32_t i = 0; i < frame_.count; ++i)
        {
            Component& c = frame_.components[i];
            c.id = s[6 + 3 * i];
            c.h = s[7 + 3 * i] >> 4;
            c.v = s[7 + 3 * i] & 15;
            c.quantTable = s[8 + 3 * i];
            if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4 || c.quantTable > 3)
                return false;
            frame_.hMax = std::max(frame_.hMax, c.h);
            frame_.vMax = std::max(frame_.vMax, c.v);
        }
        frame_.progressive = progressive;
        frame_.seen = true;
        return true;
    }

    // The blocks of a scan of the components at `which` (indices into the
    // frame), counted as the decoder counts them.
    uint64_t BlocksOf(const uint32_t* which, uint32_t n) const
    {
        if (n == 1)
        {
            const Component& c = frame_.components[which[0]];
            const uint64_t w = CeilDiv(uint64_t{frame_.width} * c.h, frame_.hMax);
            const uint64_t h = CeilDiv(uint64_t{frame_.height} * c.v, frame_.vMax);
            return CeilDiv(w, 8) * CeilDiv(h, 8);
        }
        uint64_t perMcu = 0;
        for (uint32_t i = 0; i < n; ++i)
            perMcu += uint64_t{frame_.components[which[i]].h} * frame_.components[which[i]].v;
        return CeilDiv(frame_.width, 8 * uint64_t{frame_.hMax}) *
               CeilDiv(frame_.height, 8 * uint64_t{frame_.vMax}) * perMcu;
    }

    // The scan header is `s`; its coded data starts at `pos`, which moves to
    // the marker that ends it.
    bool ScanFits(const uint8_t* s, size_t size, size_t& pos)
    {
        if (!frame_.seen || ++scans_ > kMaxJpegScans || size < 1)
            return false;
        const uint32_t n = s[0];
        if (n < 1 || n > frame_.count || size < 4 + 2 * size_t{n})
            return false;
        const uint32_t spectralStart = s[1 + 2 * n];
        const uint32_t successiveHigh = s[3 + 2 * n] >> 4;
        // Which tables the decoder reads: a sequential scan both, a DC scan
        // of a progressive image the DC table unless it refines, an AC scan
        // the AC table. (It takes a scan of several components as DC.)
        const bool dc = !frame_.progressive || spectralStart == 0 || n > 1;
        const bool usesDc = !frame_.progressive || (dc && successiveHigh == 0);
        const bool usesAc = !frame_.progressive || !dc;
        uint32_t which[4] = {};
        for (uint32_t i = 0; i < n; ++i)
        {
            const uint32_t* found = nullptr;
            for (uint32_t k = 0; k < frame_.count && !found; ++k)
                if (frame_.components[k].id == s[1 + 2 * i])
                    found = &(which[i] = k);
            const uint32_t dcTable = s[2 + 2 * i] >> 4;
            const uint32_t acTable = s[2 + 2 * i] & 15;
            if (!found || dcTable > 3 || acTable > 3 ||
                !quant_[frame_.components[*found].quantTable] ||
                (usesDc && !huffman_[0][dcTable]) || (usesAc && !huffman_[1][acTable]))
                return false;
        }
        const uint64_t blocks = BlocksOf(which, n);
        uint64_t bits = 0;
        if (!frame_.progressive)
            bits = 2 * blocks;
        else if (dc)
            bits = blocks;
        else
            bits = CeilDiv(blocks, 32767);
        const size_t start = pos;
        if (!SkipCodedData(pos))
            return false;
        return (pos - start) * uint64_t{8} >= bits;
    }

    // Moves past the coded data to the marker that ends it: a 0xFF byte
    // (after any fill bytes) followed by something other than a stuffed
    // zero or a restart marker. False when the file ends first.
    bool SkipCodedData(size_t& pos) const
    {
        while (pos < size_)
        {
            if (d_[pos] != 0xFF)
            {
                ++pos;
                continue;
            }
            size_t next = pos + 1;
            while (next < size_ && d_[next] == 0xFF)
                ++next;
            if (next >= size_)
                return false;
            if (d_[next] != 0x00 && (d_[next] < 0xD0 || d_[next] > 0xD7))
                return true;
            pos = next + 1;
        }
        return false;
    }

    const uint8_t* d_;
    size_t size_;
    Frame frame_;
    uint32_t scans_ = 0;
    // The tables defined so far: Huffman by kind (DC, AC) and number, and
    // quantisation by number.
    bool huffman_[2][4] = {};
    bool quant_[4] = {};
};

} // namespace

bool IsDecodableJpeg(const uint8_t* data, size_t size, size_t start, uint32_t* passes)
{
    uint32_t unused = 0;
    return data && JpegWalk(data, size).Run(start, passes ? passes : &unused);
}

} // namespace Gfx
