// PNG files built byte by byte for tests: chunks with their checksums, so the
// picture checks accept them (the picture data itself does not decode).
#pragma once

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

inline std::string Header(uint32_t w, uint32_t h) {
    return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", Be32(w) + Be32(h) + std::string("\x08\x06\0\0\0", 5));
}

// Signature, IHDR of w x h, one IDAT, IEND.
inline std::string Png(uint32_t w, uint32_t h) {
    return Header(w, h) + Chunk("IDAT", std::string("\x78\x9c\x03\0\0\0\0\x01", 8)) + Chunk("IEND", "");
}

}  // namespace pngbytes
