// Fuzzes the picture checks that stand before every decoder: any bytes as a PNG
// (chunks, checksums, and the picture data inflated and counted against the
// header) and as an SVG (size, dash patterns). Each must answer, accept or refuse
// with a reason, without crashing, tripping a sanitizer, hanging or growing memory
// past what the header's size allows. A mutated PNG keeps failing its checksums, so
// the fuzzer mends them before the check (PNG_FIX_CRC): the inflater sees the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/render/PngPixelData.h"
#include "platform/render/Sprite.h"

namespace {

uint32_t Crc32(const unsigned char* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// Rewrites each whole chunk's checksum, so mutations reach the picture data.
void MendChecksums(std::string& png) {
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const auto* d = reinterpret_cast<const unsigned char*>(png.data());
        const uint32_t length = (uint32_t(d[at]) << 24) | (uint32_t(d[at + 1]) << 16) | (uint32_t(d[at + 2]) << 8) | d[at + 3];
        if (length > png.size() - at - 12) return;
        const uint32_t crc = Crc32(d + at + 4, size_t(length) + 4);
        for (int i = 0; i < 4; ++i) png[at + 8 + length + size_t(i)] = static_cast<char>(crc >> (24 - 8 * i));
        at += 12 + size_t(length);
    }
}

void Check(const std::string& bytes, bool svg) {
    int w = 0, h = 0;
    std::string why;
    const bool ok = engine::Sprite::CheckPicture(bytes, svg, w, h, &why);
    if (!ok && why.empty()) {
        std::fprintf(stderr, "a picture was refused without a reason\n");
        std::abort();
    }
    if (ok && (w < 1 || h < 1 || w > engine::Sprite::kMaxPictureSide || h > engine::Sprite::kMaxPictureSide)) {
        std::fprintf(stderr, "a picture of %d x %d passed\n", w, h);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes, false);
    Check(bytes, true);
    MendChecksums(bytes);
    Check(bytes, false);
    std::string why;
    engine::PngPixelData::Check(bytes, &why);  // on its own too: any IHDR, whatever the chunk walk says
    return 0;
}
