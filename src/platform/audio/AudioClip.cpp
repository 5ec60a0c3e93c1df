/*
 * Turns WAV and Ogg files into AudioClip objects holding only channel count, rate and length. Load
 * resolves the asset name, looks in a process-wide cache keyed by the resolved path, and on a
 * first request calls ReadHeader, which reads the start of the file and picks ParseWav or ParseOgg
 * by its first four bytes. The Ogg path also needs the end of the file, because the length stands
 * in the last page. Failures travel back as an empty optional plus a reason, and Load caches them
 * just like clips, so a bad file is not read again until ClearCache.
 */
#include "platform/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <fstream>
#include <unordered_map>

#include "platform/base/AssetPaths.h"
#include "platform/base/FileReader.h"
#include "platform/base/Log.h"

namespace engine {

namespace {

// An Ogg page takes at most 27 + 255 + 255 * 255 = 65307 bytes, so 64 KiB has room for a whole
// page at either end. For WAV, the data chunk's header must lie within the head.
constexpr size_t kHeadBytes = 64 * 1024;
constexpr size_t kTailBytes = 64 * 1024;

// Reads little-endian whatever the host's byte order: 0x44 0xAC gives 0xAC44 = 44100. The casts to
// uint8_t matter because a signed char of 0x80 or more would otherwise set the high bits. There is
// no bounds check, so callers must first make sure that at + 1 lies inside b.
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
uint32_t U32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(U16(b, at)) | (static_cast<uint32_t>(U16(b, at + 2)) << 16);
}
uint64_t U64(std::string_view b, size_t at) {
    return static_cast<uint64_t>(U32(b, at)) | (static_cast<uint64_t>(U32(b, at + 4)) << 32);
}

// Drops the message when the caller passed no error string. The parsers ignore the result and
// return nullopt themselves.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// The outcome of one file's first load: either clip is set, or error holds the full message.
// logged becomes true only once the message went to the log, not when it was handed to a caller.
struct CacheEntry {
    std::shared_ptr<AudioClip> clip;
    std::string error;
    bool logged = false;
};

std::unordered_map<std::string, CacheEntry>& Cache() {
    static std::unordered_map<std::string, CacheEntry> cache;
    return cache;
}

// ---- WAV ----

constexpr uint16_t kPcm = 1, kMsAdpcm = 2, kFloat = 3, kALaw = 6, kMuLaw = 7, kImaAdpcm = 0x11, kExtensible = 0xFFFE;

// ---- Ogg ----

struct OggPage {
    uint8_t flags = 0;
    // Signed, so that the all-ones value of a page on which no packet ends reads as -1.
    int64_t granule = 0;
    uint32_t serial = 0;
    size_t headerLength = 0;
    size_t bodyLength = 0;
    size_t total() const { return headerLength + bodyLength; }
};

// Reads the page starting at `at` if it is complete within `bytes` and its
// checksum holds.
std::optional<OggPage> ReadPage(std::string_view bytes, size_t at) {
    // 27 bytes is the fixed part of a page header; the segment table follows it. The byte after
    // the magic is the format version, and only 0 is accepted.
    if (at + 27 > bytes.size() || bytes.substr(at, 4) != "OggS" || bytes[at + 4] != 0) return std::nullopt;
    OggPage p;
    p.flags = static_cast<uint8_t>(bytes[at + 5]);
    p.granule = static_cast<int64_t>(U64(bytes, at + 6));
    p.serial = U32(bytes, at + 14);
    size_t segments = static_cast<uint8_t>(bytes[at + 26]);
    p.headerLength = 27 + segments;
    if (at + p.headerLength > bytes.size()) return std::nullopt;
    // Each table entry is a segment's size from 0 to 255, and the body is their sum: entries 255,
    // 255, 10 make 520 bytes.
    for (size_t i = 0; i < segments; ++i) p.bodyLength += static_cast<uint8_t>(bytes[at + 27 + i]);
    if (at + p.total() > bytes.size()) return std::nullopt;
    // The checksum is computed with its own field, bytes 22 to 25, set to zero. The page is copied
    // for that, since the view must not be written to, and the stored value is read before it is
    // wiped.
    std::string page(bytes.substr(at, p.total()));
    uint32_t stored = U32(page, 22);
    page[22] = page[23] = page[24] = page[25] = 0;
    if (AudioClip::OggCrc(page) != stored) return std::nullopt;
    return p;
}

}  // namespace

// Works a byte at a time, top bit first. The table holds the remainder for each possible top byte
// and is built on the first call.
uint32_t AudioClip::OggCrc(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : (r << 1);
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (char c : bytes) crc = (crc << 8) ^ table[((crc >> 24) ^ static_cast<uint8_t>(c)) & 0xFF];
    return crc;
}

// Walks the chunks from offset 12 and returns as soon as it meets the data chunk, so anything
// needed from the format or fact chunks must come before it. Unknown chunks are skipped by their
// size.
std::optional<AudioClip::Header> AudioClip::ParseWav(std::string_view b, uint64_t fileSize, std::string* error) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        Fail(error, "not a WAV file (no RIFF/WAVE header)");
        return std::nullopt;
    }
    bool haveFmt = false;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0, samplesPerBlock = 0;
    uint32_t rate = 0;
    std::optional<uint32_t> factFrames;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        uint32_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) {
                Fail(error, "WAV format chunk is too short");
                return std::nullopt;
            }
            format = U16(b, body);
            channels = U16(b, body + 2);
            rate = U32(b, body + 4);
            blockAlign = U16(b, body + 12);
            bits = U16(b, body + 14);
            // Only the longer format chunks carry this field; it stays 0 otherwise, which the
            // ADPCM case below takes as not given.
            if (size >= 20 && body + 20 <= b.size()) samplesPerBlock = U16(b, body + 18);
            if (format == kExtensible) {
                // The chunk must declare its full 40 bytes, but only the first 26 are read here,
                // so only those need to be in the buffer.
                if (size < 40 || body + 26 > b.size()) {
                    Fail(error, "WAV extensible format chunk is too short");
                    return std::nullopt;
                }
                format = U16(b, body + 24);  // first two bytes of the sub-format GUID
            }
            haveFmt = true;
        } else if (id == "fact" && size >= 4 && body + 4 <= b.size()) {
            factFrames = U32(b, body);
        } else if (id == "data") {
            if (!haveFmt) {
                Fail(error, "WAV data comes before its format chunk");
                return std::nullopt;
            }
            if (channels == 0 || rate == 0 || rate > 1'000'000 || blockAlign == 0) {
                Fail(error, "WAV format chunk has " + std::to_string(channels) + " channels, " +
                                std::to_string(rate) + " Hz, block size " + std::to_string(blockAlign));
                return std::nullopt;
            }
            // A truncated file plays what it has.
            uint64_t available = fileSize > body ? fileSize - body : 0;
            // Bounded by the whole file's size, not by b, which may be just the first 64 KiB. If
            // the chunk claims 1000 bytes at offset 44 of a 544-byte file, 500 are counted, or 125
            // frames at 4 bytes each.
            uint64_t dataBytes = std::min<uint64_t>(size, available);
            // An empty data chunk is accepted as a clip of 0 samples; one that claims data but has
            // less than a single block is an error.
            if (size > 0 && dataBytes < blockAlign) {
                Fail(error, "WAV data is missing (the file is cut short)");
                return std::nullopt;
            }
            Header h;
            h.format = Format::Wav;
            h.channels = channels;
            h.frequency = static_cast<int>(rate);
            switch (format) {
                case kPcm:
                    // A block must be exactly one sample for each channel, as the division below
                    // yields frames: 2 channels of 16 bits need a block size of 4.
                    if ((bits != 8 && bits != 16 && bits != 24 && bits != 32) || blockAlign != channels * bits / 8) {
                        Fail(error, "WAV PCM with " + std::to_string(bits) + " bits and block size " +
                                        std::to_string(blockAlign) + " is not playable");
                        return std::nullopt;
                    }
                    h.samples = static_cast<long long>(dataBytes / blockAlign);
                    break;
                case kFloat:
                    if ((bits != 32 && bits != 64) || blockAlign != channels * bits / 8) {
                        Fail(error, "WAV float with " + std::to_string(bits) + " bits is not playable");
                        return std::nullopt;
                    }
                    h.samples = static_cast<long long>(dataBytes / blockAlign);
                    break;
                case kALaw:
                case kMuLaw:
                    h.samples = static_cast<long long>(dataBytes / blockAlign);
                    break;
                case kMsAdpcm:
                case kImaAdpcm:
                    // A compressed block holds many frames, so bytes alone don't give the length.
                    // The fact chunk's count wins; without it, 2560 bytes in blocks of 256 with
                    // 505 samples each make 10 * 505 = 5050.
                    if (factFrames) h.samples = *factFrames;
                    else if (samplesPerBlock > 0) h.samples = static_cast<long long>((dataBytes / blockAlign) * samplesPerBlock);
                    else {
                        Fail(error, "WAV ADPCM without a sample count");
                        return std::nullopt;
                    }
                    break;
                default:
                    Fail(error, "WAV encoding " + std::to_string(format) + " is not supported (use PCM)");
                    return std::nullopt;
            }
            return h;
        }
        // A chunk of 5 bytes takes up 6. The position grows by at least the 8 header bytes each
        // round, so the loop ends even on zero-sized chunks.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    Fail(error, haveFmt ? "WAV file has no data chunk" : "WAV file has no format chunk");
    return std::nullopt;
}

std::optional<AudioClip::Header> AudioClip::ParseOgg(std::string_view head, std::string_view tail, std::string* error) {
    std::optional<OggPage> first = ReadPage(head, 0);
    // Flag 0x02 marks the first page of a logical stream, the one that must hold the
    // identification header.
    if (!first || !(first->flags & 0x02)) {
        Fail(error, head.substr(0, 4) == "OggS" ? "the first Ogg page is damaged" : "not an Ogg file");
        return std::nullopt;
    }
    // The first packet of the first page is the codec's identification header.
    std::string_view packet = head.substr(first->headerLength, first->bodyLength);
    Header h;
    long long preSkip = 0;
    if (packet.size() >= 30 && packet[0] == 1 && packet.substr(1, 6) == "vorbis") {
        if (U32(packet, 7) != 0) {
            Fail(error, "unknown Vorbis version");
            return std::nullopt;
        }
        h.format = Format::OggVorbis;
        h.channels = static_cast<uint8_t>(packet[11]);
        uint32_t rate = U32(packet, 12);
        // An absurd rate becomes 0, which also keeps the cast to int in range; the check after the
        // codec branches then rejects it.
        h.frequency = rate <= 1'000'000 ? static_cast<int>(rate) : 0;
    } else if (packet.size() >= 19 && packet.substr(0, 8) == "OpusHead") {
        if ((static_cast<uint8_t>(packet[8]) >> 4) != 0) {
            Fail(error, "unknown Opus version");
            return std::nullopt;
        }
        h.format = Format::OggOpus;
        h.channels = static_cast<uint8_t>(packet[9]);
        // Opus decoders discard this many leading samples, yet granule positions count them, so
        // they are subtracted from the length below.
        preSkip = U16(packet, 10);
        h.frequency = 48000;  // Opus positions always count at 48 kHz
    } else {
        Fail(error, "the Ogg stream is neither Vorbis nor Opus");
        return std::nullopt;
    }
    if (h.channels == 0 || h.frequency == 0) {
        Fail(error, "the Ogg identification header has " + std::to_string(h.channels) + " channels, " +
                        std::to_string(h.frequency) + " Hz");
        return std::nullopt;
    }
    // The length is the granule position of the stream's last complete page.
    for (size_t at = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; at-- > 0;) {
        if (tail[at] != 'O' || tail.substr(at, 4) != "OggS") continue;
        // The bytes OggS can also turn up inside sound data, and a page may be cut off; the size
        // and checksum tests in ReadPage weed out both. Pages of another stream are passed over by
        // serial number.
        std::optional<OggPage> p = ReadPage(tail, at);
        // Header pages (granule 0) and pages where no packet ends (-1) carry no position.
        if (!p || p->serial != first->serial || p->granule <= 0) continue;
        // An Opus granule of 48312 with a pre-skip of 312 gives 48000 samples, one second. The
        // result is held at 0 if the pre-skip is larger.
        h.samples = std::max<long long>(0, p->granule - preSkip);
        return h;
    }
    Fail(error, "no complete Ogg page of sound at the end of the file (truncated?)");
    return std::nullopt;
}

std::optional<AudioClip::Header> AudioClip::ReadHeader(const std::filesystem::path& file, std::string* error) {
    // The game's one reader: regular files only, never a FIFO or a device.
    FileReader::File in;
    std::string why;
    if (!in.Open(file, &why)) {
        // Compares the reader's exact wording; if that text changes, the reader's own message is
        // passed on instead.
        Fail(error, why == "cannot be read (no such file)" ? "file not found" : why);
        return std::nullopt;
    }
    uint64_t size = in.size();
    std::string head;
    if (!in.ReadAt(0, static_cast<size_t>(std::min<uint64_t>(size, kHeadBytes)), head, &why)) {
        Fail(error, "cannot read the file");
        return std::nullopt;
    }
    if (head.size() >= 4 && head.compare(0, 4, "RIFF") == 0) return ParseWav(head, size, error);
    if (head.size() >= 4 && head.compare(0, 4, "OggS") == 0) {
        std::string tail;
        if (size <= kTailBytes) {
            // The head already holds the entire file here, which relies on kHeadBytes being no
            // smaller than kTailBytes.
            tail = head;
        } else {
            if (!in.ReadAt(size - kTailBytes, kTailBytes, tail, &why) || tail.size() != kTailBytes) {
                Fail(error, "cannot read the end of the file");
                return std::nullopt;
            }
        }
        return ParseOgg(head, tail, error);
    }
    Fail(error, "not a WAV or OGG file");
    return std::nullopt;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetName, std::string* error) {
    std::filesystem::path file = AssetPaths::Resolve(assetName);
    if (file.empty()) {
        std::string message = "sound \"" + assetName + "\": the name must be a path inside the assets folder";
        if (error) *error = message;
        else Log::Error(message);
        return nullptr;
    }
    // Names that resolve to the same path share one clip, whose path stays the name first used.
    // The entry is made before the read, so a failure is remembered too.
    auto [it, inserted] = Cache().try_emplace(file.string());
    CacheEntry& entry = it->second;
    if (inserted) {
        std::string reason;
        if (std::optional<Header> h = ReadHeader(file, &reason)) {
            auto clip = std::make_shared<AudioClip>();
            clip->path = assetName;
            clip->file = file;
            clip->header = *h;
            clip->name_ = file.stem().string();
            entry.clip = std::move(clip);
        } else {
            entry.error = "sound \"" + assetName + "\" (" + AssetPaths::Display(file) + "): " + reason;
        }
    }
    if (entry.clip) return entry.clip;
    // Handing the message to a caller leaves logged false, so a later call without an error string
    // still logs it once.
    if (error) *error = entry.error;
    else if (!entry.logged) {
        Log::Error(entry.error);
        entry.logged = true;
    }
    return nullptr;
}

// The length is rounded to whole frames: 0.5 s at 44100 Hz gives 22050. A rate of 0 or less falls
// back to 44100, and a negative, infinite or NaN length gives 0 samples.
std::shared_ptr<AudioClip> AudioClip::Generated(std::string name, float lengthSeconds, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->header.format = Format::Generated;
    clip->header.channels = 1;
    clip->header.frequency = frequency > 0 ? frequency : 44100;
    clip->header.samples =
        std::isfinite(lengthSeconds) && lengthSeconds > 0 ? std::llround(lengthSeconds * clip->header.frequency) : 0;
    return clip;
}

// Clips still held elsewhere stay alive, but the next Load reads the file again and makes a new
// object.
void AudioClip::ClearCache() { Cache().clear(); }

void FieldTraits<AudioClipPtr>::Load(AudioClipPtr& v, const json& j, FieldLoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) {
        ctx.Fail("expected a sound name such as \"sounds/pop.wav\", or null");
        return;
    }
    std::string error;
    // Passing an error string keeps Load from logging, so the failure is reported through ctx.
    v = AudioClip::Load(j.get<std::string>(), &error);
    if (!v) ctx.Fail(error);
}

void FieldTraits<AudioClipPtr>::Dump(const AudioClipPtr& v, json& out) {
    if (!v) out = nullptr;
    else if (!v->path.empty()) out = v->path;
    else out = "<generated " + v->name() + ">";
}

}  // namespace engine
