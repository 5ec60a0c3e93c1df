/*
 * Inflates a PNG's picture data block by block and compares what comes out with what the header
 * promises, keeping none of it. Check reads the header fields at fixed offsets, works out the
 * expected byte count with RowBytes, then walks the chunks and feeds the IDAT ones to a single
 * zlib stream. Each inflated block is first counted against the total and then passed to a
 * RowWalker, which tests the filter bytes. Both the count and the walker take their row layout
 * from Rows, so they agree on where rows begin.
 */
#include "platform/render/PngPixelData.h"

#include <zlib.h>

#include <array>
#include <vector>

namespace engine {

namespace {

// PNG stores integers big-endian. The casts come before the shifts so that a high byte does not
// land in a signed int's sign bit.
uint32_t Be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Channels of a colour type with the bit depths PNG allows it; 0 for an unknown type.
int Channels(int colourType, int bitDepth) {
    auto depthIn = [bitDepth](std::initializer_list<int> allowed) {
        for (int d : allowed)
            if (d == bitDepth) return true;
        return false;
    };
    switch (colourType) {
        case 0: return depthIn({1, 2, 4, 8, 16}) ? 1 : 0;  // grey
        case 2: return depthIn({8, 16}) ? 3 : 0;           // RGB
        case 3: return depthIn({1, 2, 4, 8}) ? 1 : 0;      // palette indexes
        case 4: return depthIn({8, 16}) ? 2 : 0;           // grey and alpha
        case 6: return depthIn({8, 16}) ? 4 : 0;           // RGBA
        default: return 0;
    }
}

// The rows of the picture as the inflated data holds them: one run of equal rows
// per interlacing pass (one run in all without interlacing).
struct RowRun {
    uint64_t rowBytes;  // filter byte included
    uint64_t rows;
    int pass;           // 1 to 7 when interlaced, 0 otherwise
};

// Lists the runs in stream order. A row takes its pixels' bits rounded up to whole bytes plus one
// filter byte: 10 pixels of 1 bit give 1 + 17 / 8 = 3 bytes.
std::vector<RowRun> Rows(uint32_t width, uint32_t height, int bitsPerPixel, int interlace) {
    auto rowBytes = [bitsPerPixel](uint64_t pixels) { return 1 + (pixels * uint64_t(bitsPerPixel) + 7) / 8; };
    std::vector<RowRun> runs;
    if (interlace == 0) {
        runs.push_back({rowBytes(width), height, 0});
        return runs;
    }
    // Adam7: seven passes over an 8 x 8 grid; a pass with no column or no row has no bytes.
    static constexpr std::array<uint32_t, 7> x0{0, 4, 0, 2, 0, 1, 0}, y0{0, 0, 4, 0, 2, 0, 1};
    static constexpr std::array<uint32_t, 7> dx{8, 8, 4, 4, 2, 2, 1}, dy{8, 8, 8, 4, 4, 2, 2};
    // Counts the columns and rows a pass touches, rounding up. For a 5 x 5 picture pass 2 has (5 -
    // 4 + 7) / 8 = 1 column and 1 row; at width 4 it has no column and is left out. The comparison
    // with x0 and y0 also keeps the unsigned subtraction from wrapping.
    for (size_t p = 0; p < 7; ++p) {
        uint64_t w = width > x0[p] ? (uint64_t(width) - x0[p] + dx[p] - 1) / dx[p] : 0;
        uint64_t h = height > y0[p] ? (uint64_t(height) - y0[p] + dy[p] - 1) / dy[p] : 0;
        if (w > 0 && h > 0) runs.push_back({rowBytes(w), h, static_cast<int>(p) + 1});
    }
    return runs;
}

// Follows the inflated bytes row by row and checks each row's filter byte.
class RowWalker {
public:
    explicit RowWalker(std::vector<RowRun> runs) : runs_(std::move(runs)) {}
    // False (with the reason) at the first filter byte that is not 0 to 4.
    bool Feed(const unsigned char* p, size_t n, std::string& why) {
        // run_, row_ and offset_ persist between calls, so a row may straddle two buffers or two
        // chunks. Only offset 0 holds a filter byte.
        while (n > 0 && run_ < runs_.size()) {
            const RowRun& r = runs_[run_];
            if (offset_ == 0 && *p > 4) {
                why = "row " + std::to_string(row_) + (r.pass ? " of interlacing pass " + std::to_string(r.pass) : "") +
                      " has filter type " + std::to_string(*p) + " (PNG's filters are 0 to 4)";
                return false;
            }
            // Jumps to the end of the row or of the input, whichever is nearer, so the cost grows
            // with rows and blocks, not with bytes.
            const uint64_t take = std::min<uint64_t>(n, r.rowBytes - offset_);
            p += take;
            n -= static_cast<size_t>(take);
            offset_ += take;
            if (offset_ == r.rowBytes) {
                offset_ = 0;
                if (++row_ == r.rows) row_ = 0, ++run_;
            }
        }
        return true;
    }

private:
    std::vector<RowRun> runs_;
    size_t run_ = 0;
    uint64_t row_ = 0, offset_ = 0;
};

std::string ChunkPlace(int index, const char* type, size_t at) {
    return "chunk " + std::to_string(index) + " (\"" + type + "\", at byte " + std::to_string(at) + ")";
}

}  // namespace

// 0 doubles as the answer for an undefined header. A valid one multiplies out: 10 x 2 RGB at 8
// bits gives (1 + 30) * 2 = 62.
uint64_t PngPixelData::RowBytes(uint32_t width, uint32_t height, int bitDepth, int colourType, int interlace) {
    const int channels = Channels(colourType, bitDepth);
    if (channels == 0 || (interlace != 0 && interlace != 1)) return 0;
    uint64_t total = 0;
    for (const RowRun& r : Rows(width, height, channels * bitDepth, interlace)) total += r.rowBytes * r.rows;
    return total;
}

bool PngPixelData::Check(const std::string& png, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const auto* data = reinterpret_cast<const unsigned char*>(png.data());
    // 33 bytes are the signature (8) plus a whole IHDR chunk (4 length, 4 type, 13 data, 4
    // checksum), which makes the fixed offsets up to 28 below readable.
    if (png.size() < 33 || png.compare(12, 4, "IHDR") != 0) return fail("the PNG does not start with its IHDR chunk");
    const uint32_t width = Be32(data + 16), height = Be32(data + 20);
    const int depth = data[24], colourType = data[25], compression = data[26], filter = data[27], interlace = data[28];
    if (Channels(colourType, depth) == 0)
        return fail("the PNG's IHDR has colour type " + std::to_string(colourType) + " at " + std::to_string(depth) +
                    " bits, which PNG does not define");
    if (compression != 0 || filter != 0 || interlace > 1)
        return fail("the PNG's IHDR names compression " + std::to_string(compression) + ", filtering " +
                    std::to_string(filter) + " and interlacing " + std::to_string(interlace) +
                    " (PNG defines 0, 0 and 0 or 1)");
    const uint64_t expected = RowBytes(width, height, depth, colourType, interlace);
    const std::string picture = std::to_string(width) + " x " + std::to_string(height);

    z_stream z{};
    if (inflateInit(&z) != Z_OK) return fail("cannot inflate the PNG's picture data (out of memory)");
    // Frees zlib's state on every return below, early failures included.
    struct End {
        z_stream& z;
        ~End() { inflateEnd(&z); }
    } end{z};
    std::array<unsigned char, 1 << 16> out;
    RowWalker rows(Rows(width, height, Channels(colourType, depth) * depth, interlace));
    uint64_t inflated = 0;
    bool ended = false, sawPalette = false, inData = false, dataDone = false;
    std::string why;
    size_t at = 8;
    for (int index = 0; at + 12 <= png.size(); ++index) {
        const uint32_t length = Be32(data + at);
        // The loop condition leaves at least 12 bytes, so the subtraction cannot wrap. The type
        // has not been read yet, hence the question mark.
        if (length > png.size() - at - 12) return fail("the PNG is cut short in " + ChunkPlace(index, "?", at));
        const char type[5] = {char(data[at + 4]), char(data[at + 5]), char(data[at + 6]), char(data[at + 7]), 0};
        const std::string place = ChunkPlace(index, type, at);
        const bool isData = std::string(type) == "IDAT";
        if (std::string(type) == "PLTE") sawPalette = true;
        if (std::string(type) == "IEND") break;
        if (!isData) {
            // Closes a run of IDAT chunks. With IDAT, tEXt, IDAT the middle chunk sets dataDone
            // and the second IDAT is refused.
            if (inData) dataDone = true;
            inData = false;
            at += 12 + size_t(length);
            continue;
        }
        if (dataDone) return fail("the PNG's picture data is split by another chunk before " + place);
        if (!inData && colourType == 3 && !sawPalette)
            return fail("the PNG is a paletted picture without a palette (no PLTE chunk before " + place + ")");
        inData = true;
        if (ended) {  // bytes after the stream's end: nothing more is inflated
            at += 12 + size_t(length);
            continue;
        }
        z.next_in = const_cast<unsigned char*>(data + at + 8);
        z.avail_in = length;
        // Inflated a buffer at a time; done with this chunk once its input is used up
        // and zlib no longer fills the whole buffer (nothing held back).
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            const uInt before = z.avail_in;
            const int r = inflate(&z, Z_NO_FLUSH);
            // Z_BUF_ERROR only means that no progress was possible and is left to the test below;
            // a request for a preset dictionary or a failed zlib checksum ends here.
            if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR)
                return fail("the PNG's picture data is damaged in " + place + " (" +
                            (z.msg ? z.msg : "zlib error " + std::to_string(r)) + ")");
            const size_t produced = out.size() - z.avail_out;
            // inflated never exceeds expected, because this test comes before the addition, so the
            // unsigned difference cannot wrap. At most one buffer is inflated beyond the limit.
            if (produced > expected - inflated)
                return fail("the PNG's picture data inflates to more than the " + std::to_string(expected) +
                            " bytes a " + picture + " picture has, in " + place);
            if (!rows.Feed(out.data(), produced, why))
                return fail("the PNG's picture data is damaged in " + place + ": " + why);
            inflated += produced;
            ended = r == Z_STREAM_END;
            // Happens when the output exactly filled the buffer last time and nothing was held
            // back.
            if (produced == 0 && z.avail_in == before) break;  // no progress: zlib wants more input
        } while (!ended && (z.avail_in > 0 || z.avail_out == 0));
        at += 12 + size_t(length);
    }
    // A stream can end properly and still hold too few rows, so the count is tested apart from
    // ended.
    if (inflated < expected)
        return fail("the PNG's picture data ends short: " + std::to_string(inflated) + " of the " +
                    std::to_string(expected) + " bytes a " + picture + " picture has" +
                    (ended ? "" : " (its compressed stream stops without its end)"));
    if (!ended) return fail("the PNG's picture data is cut short: its compressed stream stops without its end");
    return true;
}

}  // namespace engine
