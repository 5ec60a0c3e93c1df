// Tiny sound files for tests (WAV and Ogg headers byte by byte), and a fresh
// asset folder to put them in.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/base/AssetPaths.h"

namespace soundfiles {


// Low byte first, as both WAV and Ogg store numbers: 0x1234 becomes 34 12. Bits above the lower 16
// are dropped.
inline void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
inline void Put64(std::string& s, uint64_t v) {
    Put32(s, static_cast<uint32_t>(v));
    Put32(s, static_cast<uint32_t>(v >> 32));
}
// The size field counts the body alone, without the zero byte that pads an odd body to an even
// length: a 3-byte body records 3 and takes 12 bytes in all. `id` needs at least four characters,
// hence the space in "fmt ".
inline std::string Chunk(const char* id, const std::string& body) {
    std::string s(id, 4);
    Put32(s, static_cast<uint32_t>(body.size()));
    s += body;
    if (body.size() & 1) s += '\0';
    return s;
}
inline std::string Fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t blockAlign) {
    std::string f;
    Put16(f, format);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * blockAlign);
    Put16(f, blockAlign);
    Put16(f, bits);
    return f;
}
inline std::string Riff(const std::string& chunks) {
    std::string s = "RIFF";
    // Counts "WAVE" and the chunks but not the eight bytes before them: 52 bytes of chunks record
    // 56 in a 64-byte file.
    Put32(s, static_cast<uint32_t>(4 + chunks.size()));
    return s + "WAVE" + chunks;
}
// A plain PCM file of `frames` silent sample frames.
inline std::string PcmWav(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t frames) {
    uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    return Riff(Chunk("fmt ", Fmt(1, channels, rate, bits, align)) + Chunk("data", std::string(frames * align, '\0')));
}

// Builds one page holding `body` as a single complete packet. The segment count is one byte, so
// the body may be at most 65024 bytes (254 segments of 255 and a last one of 254).
inline std::string OggPage(uint8_t flags, int64_t granule, uint32_t serial, uint32_t sequence, const std::string& body) {
    std::string p = "OggS";
    p += '\0';
    p += static_cast<char>(flags);
    Put64(p, static_cast<uint64_t>(granule));
    Put32(p, serial);
    Put32(p, sequence);
    Put32(p, 0);  // checksum, filled below
    std::string lacing;
    size_t left = body.size();
    // Segment lengths: 600 bytes give 255, 255, 90. A value below 255 ends the packet, so 510
    // bytes give 255, 255, 0 and an empty body gives a single 0.
    while (left >= 255) {
        lacing += static_cast<char>(255);
        left -= 255;
    }
    lacing += static_cast<char>(left);
    p += static_cast<char>(lacing.size());
    p += lacing + body;
    // Computed over the whole page while its checksum field is still zero, as Ogg defines it, so
    // this has to follow every other write.
    uint32_t crc = engine::AudioClip::OggCrc(p);
    // The field starts at byte 22, after 4 + 1 + 1 + 8 + 4 + 4 bytes of header.
    for (int i = 0; i < 4; ++i) p[22 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    return p;
}
inline std::string VorbisId(uint8_t channels, uint32_t rate) {
    std::string id = "\x01vorbis";
    Put32(id, 0);
    id += static_cast<char>(channels);
    Put32(id, rate);
    Put32(id, 0);
    Put32(id, 128000);
    Put32(id, 0);
    id += static_cast<char>(0xB8);  // block sizes
    id += '\x01';                   // framing
    return id;
}
inline std::string OpusHead(uint8_t channels, uint16_t preSkip) {
    std::string h = "OpusHead";
    h += '\x01';
    h += static_cast<char>(channels);
    Put16(h, preSkip);
    // The input rate is only informative in Opus; granule positions count at 48 kHz whatever it
    // says.
    Put32(h, 44100);
    Put16(h, 0);
    h += '\0';
    return h;
}
// id page, a comment page, then `middle` pages of filler, then the last page.
inline std::string OggFile(const std::string& id, int64_t lastGranule, int middle = 0, size_t fillerBytes = 100) {
    const uint32_t serial = 0x1234;
    std::string f = OggPage(0x02, 0, serial, 0, id);
    f += OggPage(0, 0, serial, 1, "\x03vorbis-comments");
    uint32_t seq = 2;
    // Middle pages carry half the final granule: with lastGranule 48000 and middle 2, pages 2 and
    // 3 say 24000 and page 4 says 48000. The bodies are filler, not decodable audio.
    for (int i = 0; i < middle; ++i) f += OggPage(0, lastGranule / 2, serial, seq++, std::string(fillerBytes, 'x'));
    f += OggPage(0x04, lastGranule, serial, seq, std::string(50, 'y'));
    return f;
}

}  // namespace soundfiles

// A temporary asset root with a sounds/ folder, made by Open and removed by
// Close (which also puts the previous root back).
class TempAssets {
public:
    // False (errno set) if the folder cannot be made.
    bool Open(const std::string& prefix) {
        old_ = engine::AssetPaths::Root();
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable string.
        // On failure root_ stays empty and Close has nothing to undo.
        if (!::mkdtemp(pattern.data())) return false;
        root_ = pattern;
        std::filesystem::create_directories(root_ / "sounds");
        engine::AssetPaths::SetRoot(root_);
        return true;
    }
    void Close() {
        // Makes a second Close harmless, such as the destructor's after an explicit one.
        if (root_.empty()) return;
        engine::AssetPaths::SetRoot(old_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        root_.clear();
    }
    ~TempAssets() { Close(); }
    void Write(const std::string& name, const std::string& bytes) const {
        // Makes no folders: "sounds/a.wav" works because Open created sounds/.
        std::ofstream out(root_ / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_, old_;
};
