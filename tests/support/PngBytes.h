// PNG files built byte by byte for tests: chunks with their checksums and picture
// data deflated with zlib, so the picture checks accept them, and pieces to build
// broken ones (rows of any length, any filter byte, streams cut or left open).
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

namespace pngbytes {

inline uint32_t Crc(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : bytes) {
        c ^= ch;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

inline std::string Be32(uint32_t v) {
    std::string b;
    for (int s = 24; s >= 0; s -= 8) b += static_cast<char>((v >> s) & 0xff);
    return b;
}

inline std::string Chunk(const std::string& type, const std::string& data) {
    return Be32(static_cast<uint32_t>(data.size())) + type + data + Be32(Crc(type + data));
}

// Signature and IHDR: 8-bit RGBA unless told otherwise.
inline std::string Header(uint32_t w, uint32_t h, int bitDepth = 8, int colourType = 6, int interlace = 0) {
    std::string ihdr = Be32(w) + Be32(h);
    ihdr += static_cast<char>(bitDepth);
    ihdr += static_cast<char>(colourType);
    ihdr += std::string("\0\0", 2);
    ihdr += static_cast<char>(interlace);
    return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", ihdr);
}

// `rows` rows of `rowBytes` bytes each (filter byte included), the filter byte
// `filter`, the rest zero: what a picture's inflated data is.
inline std::string Rows(uint64_t rowBytes, uint64_t rows, unsigned char filter = 0) {
    std::string row(static_cast<size_t>(rowBytes), '\0');
    if (!row.empty()) row[0] = static_cast<char>(filter);
    std::string all;
    all.reserve(static_cast<size_t>(rowBytes * rows));
    for (uint64_t i = 0; i < rows; ++i) all += row;
    return all;
}

// A complete zlib stream of the bytes.
inline std::string Deflate(const std::string& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    out.resize(size);
    return out;
}

// Signature, IHDR of w x h (8-bit RGBA), one IDAT, IEND. Pictures a check can
// pass (4096 pixels a side at most) carry their rows, all zero; larger ones,
// refused by their header alone, an empty stream.
inline std::string Png(uint32_t w, uint32_t h) {
    const bool drawable = w > 0 && h > 0 && w <= 4096 && h <= 4096;
    std::string data = drawable ? Deflate(Rows(1 + uint64_t(w) * 4, h)) : Deflate("");
    return Header(w, h) + Chunk("IDAT", data) + Chunk("IEND", "");
}

}  // namespace pngbytes
