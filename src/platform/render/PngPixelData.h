// PngPixelData: a PNG's picture data checked before any decoder sees it.
//
// The chunk walk (Sprite) proves the file is whole and its checksums right; this
// inflates the picture data itself, streaming, into a small buffer that is
// counted and dropped, never kept. The header says how many bytes the rows take
// (width, height, colour type, bit depth, interlacing); data that inflates to
// more (a decompression bomb: a few kilobytes that claim gigabytes) is refused as
// soon as it passes that count, and data that ends before it (cut short, or a
// stream that stops early) is refused too. Each row's filter byte must be one
// of PNG's five filters. Work and memory are bounded by what the header claims,
// and the header is capped (Sprite::kMaxPictureSide), so a 16 MiB file costs at
// most about 134 MB of inflating and 64 KiB of memory.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class PngPixelData {
public:
    // The rows' bytes a header claims, filter bytes included (0 for a header that
    // is not a valid PNG header: bad bit depth for its colour type, unknown
    // compression, filter or interlace method).
    static uint64_t RowBytes(uint32_t width, uint32_t height, int bitDepth, int colourType, int interlace);

    // Checks a PNG's picture data (the file's bytes, signature included). On
    // failure returns false and says why in *error, naming the chunk ("chunk 3
    // (\"IDAT\", at byte 125)") where it went wrong.
    static bool Check(const std::string& png, std::string* error);
};

}  // namespace engine
