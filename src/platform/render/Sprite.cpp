#include "platform/render/Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/base/AssetPaths.h"
#include "platform/base/FileReader.h"
#include "platform/scene/Engine.h"
#include "platform/base/Log.h"
#include "platform/render/PngPixelData.h"

namespace engine {

namespace {

// Failures are stored as well as sprites, so a bad file is read and checked once, not on each
// request.
struct CacheEntry {
    SpritePtr sprite;   // null when the picture could not be read
    std::string error;  // why, for later requests of the same name
};

// The map is built on first use. The second static exists for its side effect: it registers the
// clearing callback exactly once, however often Cache is called.
std::unordered_map<std::string, CacheEntry>& Cache() {
    static std::unordered_map<std::string, CacheEntry> cache;
    static bool registered = [] {
        Engine::RegisterStaticReset([] { Cache().clear(); });
        return true;
    }();
    (void)registered;
    return cache;
}

// Settings are part of the key because they are stored in the sprite: a.svg with the default
// settings becomes "a.svg|0.5,0.5|100|0,0,0,0", and another pivot makes another entry. Seven %g
// values of at most a dozen or so characters fit well inside the buffer.
std::string Key(const std::string& name, Vector2 pivot, float ppu, const float border[4]) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "|%g,%g|%g|%g,%g,%g,%g", pivot.x, pivot.y, ppu, border[0], border[1], border[2],
                  border[3]);
    return name + buf;
}

// Only s is lowered, so the suffix must be given in lower case; "ROOM.SVG" then matches ".svg".
bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

// An SVG length in pixels ("120", "120px", "90pt", "3cm"); false for relative
// units (%, em) that need the viewBox instead.
bool SvgLength(const std::string& text, double& px) {
    const char* s = text.c_str();
    char* end = nullptr;
    double v = std::strtod(s, &end);
    // Written as !(v > 0) so that NaN is refused along with zero and negatives. Infinity passes
    // here and is stopped by the range test in ReadSvgSize.
    if (end == s || !(v > 0)) return false;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    // CSS units at 96 pixels to the inch: "90pt" gives 90 * 96 / 72 = 120, and "1in" gives 96.
    if (unit.empty() || unit == "px") px = v;
    else if (unit == "pt") px = v * 96.0 / 72.0;
    else if (unit == "pc") px = v * 16.0;
    else if (unit == "in") px = v * 96.0;
    else if (unit == "cm") px = v * 96.0 / 2.54;
    else if (unit == "mm") px = v * 96.0 / 25.4;
    else return false;
    return true;
}

// Attributes of the root <svg ...> tag of the text.
bool SvgRootAttributes(const std::string& text, std::unordered_map<std::string, std::string>& attrs,
                       std::string* error) {
    // Skips everything that may stand before the root element; the first real tag decides, and the
    // function returns from inside the loop once it has been read. Leaving the loop by break means
    // that no element was found.
    size_t pos = 0;
    for (;;) {
        pos = text.find('<', pos);
        if (pos == std::string::npos) break;
        // Tested before the general "<!" case, because a comment may contain '>' and must be
        // skipped to its "-->".
        if (text.compare(pos, 4, "<!--") == 0) {
            size_t e = text.find("-->", pos);
            if (e == std::string::npos) break;
            pos = e + 3;
            continue;
        }
        if (text.compare(pos, 2, "<?") == 0 || text.compare(pos, 2, "<!") == 0) {
            pos = text.find('>', pos);
            if (pos == std::string::npos) break;
            continue;
        }
        size_t nameStart = pos + 1;
        size_t nameEnd = nameStart;
        while (nameEnd < text.size() && !std::isspace(static_cast<unsigned char>(text[nameEnd])) &&
               text[nameEnd] != '>' && text[nameEnd] != '/')
            ++nameEnd;
        std::string tag = text.substr(nameStart, nameEnd - nameStart);
        if (tag != "svg" && tag != "svg:svg") {
            if (error) *error = "the first element is <" + tag + ">, not <svg>";
            return false;
        }
        // name="value" pairs up to the end of the tag.
        size_t i = nameEnd;
        while (i < text.size()) {
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            if (i >= text.size()) break;
            // Looked for only between attributes, so a '>' or '/' inside a quoted value does not
            // end the tag.
            if (text[i] == '>' || text[i] == '/') return true;
            size_t ns = i;
            while (i < text.size() && text[i] != '=' && !std::isspace(static_cast<unsigned char>(text[i])) &&
                   text[i] != '>')
                ++i;
            std::string name = text.substr(ns, i - ns);
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            if (i >= text.size() || text[i] != '=') {
                // An attribute without a value is kept as empty text. i already stands on the next
                // character to examine, so the loop goes on from there.
                attrs[name] = "";
                continue;
            }
            ++i;
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) {
                if (error) *error = "attribute \"" + name + "\" of <svg> has no quoted value";
                return false;
            }
            char q = text[i++];
            size_t ve = text.find(q, i);
            // A quote that is never closed falls through to the "not closed" error below the loop.
            if (ve == std::string::npos) break;
            attrs[name] = text.substr(i, ve - i);
            i = ve + 1;
        }
        if (error) *error = "the <svg> tag is not closed";
        return false;
    }
    if (error) *error = "no <svg> element";
    return false;
}

// Every stroke-dasharray (attribute or style property) has a period of at least
// side / kMinDashFraction: a finer pattern cannot be seen, and the rasterizer
// walks each dash of it (a period of 0.00001 along a long path never ends).
constexpr double kMinDashFraction = 2000;

bool CheckSvgDashes(const std::string& text, double side, std::string* error) {
    static const std::string kKey = "stroke-dasharray";
    for (size_t at = text.find(kKey); at != std::string::npos; at = text.find(kKey, at + kKey.size())) {
        size_t i = at + kKey.size();
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // The name without '=' or ':' after it sets nothing, so the search moves on to the next
        // occurrence.
        if (i >= text.size() || (text[i] != '=' && text[i] != ':')) continue;
        ++i;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i < text.size() && (text[i] == '"' || text[i] == '\'')) ++i;
        // The set covers both ways a value can end: the closing quote of an attribute, or the
        // semicolon, quote or tag that follows a style property.
        size_t end = text.find_first_of("\"';<>", i);
        std::string value = text.substr(i, (end == std::string::npos ? text.size() : end) - i);
        size_t first = value.find_first_not_of(" \t\r\n");
        if (first == std::string::npos || value.compare(first, 4, "none") == 0 || value.compare(first, 7, "inherit") == 0)
            continue;
        double period = 0;
        int count = 0;
        const char* p = value.c_str();
        while (*p) {
            if (std::isspace(static_cast<unsigned char>(*p)) || *p == ',') { ++p; continue; }
            char* next = nullptr;
            double v = std::strtod(p, &next);
            // strtod did not move, so one character is stepped over by hand; without this the loop
            // would never end. "3px" therefore counts as 3, then skips p and x.
            if (next == p) { ++p; continue; }  // a unit or a stray character
            // strtod also accepts "inf" and "nan", which would make the sum below meaningless.
            if (!std::isfinite(v) || v < 0) {
                if (error) *error = "stroke-dasharray \"" + value + "\" has a value that is negative or not a number";
                return false;
            }
            period += v;
            ++count;
            p = next;
        }
        if (count % 2 == 1) period *= 2;  // an odd list repeats once to make dash-gap pairs
        // A period of 0 passes: the list held only zeros or no number at all.
        if (period > 0 && period < side / kMinDashFraction) {
            char text2[160];
            std::snprintf(text2, sizeof text2,
                          "stroke-dasharray \"%.60s\" repeats every %g units, too fine to draw in a picture %g units across "
                          "(at least %g)",
                          value.c_str(), period, side, side / kMinDashFraction);
            if (error) *error = text2;
            return false;
        }
    }
    return true;
}

// Takes the size from width and height where they are usable and fills gaps from the viewBox: both
// missing means the viewBox size, one missing means it is derived from the aspect ratio. A
// malformed viewBox fails even when width and height would do.
bool ReadSvgSize(const std::string& text, int& w, int& h, std::string* error) {
    std::unordered_map<std::string, std::string> attrs;
    if (!SvgRootAttributes(text, attrs, error)) return false;
    double vbW = 0, vbH = 0;
    if (auto it = attrs.find("viewBox"); it != attrs.end()) {
        std::string v = it->second;
        // Commas become spaces so that one format reads both "0 0 100 50" and "0,0,100,50".
        for (char& c : v)
            if (c == ',') c = ' ';
        double x = 0, y = 0;
        if (std::sscanf(v.c_str(), "%lf %lf %lf %lf", &x, &y, &vbW, &vbH) != 4 || !(vbW > 0) || !(vbH > 0)) {
            if (error) *error = "bad viewBox \"" + it->second + "\"";
            return false;
        }
    }
    double pw = 0, ph = 0;
    // The count test comes first because operator[] would insert a missing name. A relative width
    // such as "100%" leaves hasW false and so falls back to the viewBox.
    bool hasW = attrs.count("width") && SvgLength(attrs["width"], pw);
    bool hasH = attrs.count("height") && SvgLength(attrs["height"], ph);
    if (!hasW && !hasH) {
        // vbW is 0 only when there was no viewBox, since a present one either set both sides above
        // 0 or returned already.
        if (vbW <= 0) {
            if (error) *error = "<svg> has neither a usable width/height nor a viewBox";
            return false;
        }
        pw = vbW;
        ph = vbH;
    } else if (!hasW) {
        if (vbW <= 0) { if (error) *error = "<svg> has a height but no width and no viewBox"; return false; }
        // With height 50 and a viewBox of 200 x 100 the width becomes 50 * 200 / 100 = 100. vbH is
        // set together with vbW, so the test above also guards this division.
        pw = ph * vbW / vbH;
    } else if (!hasH) {
        if (vbW <= 0) { if (error) *error = "<svg> has a width but no height and no viewBox"; return false; }
        ph = pw * vbH / vbW;
    }
    // Checked as doubles first: width="inf" or "1e30" must not reach an int.
    if (!(pw >= 0.5 && ph >= 0.5 && pw < Sprite::kMaxPictureSide + 0.5 && ph < Sprite::kMaxPictureSide + 0.5)) {
        char text[96];
        std::snprintf(text, sizeof text, "picture size %g x %g is out of range (1 to %d pixels a side)", pw, ph,
                      Sprite::kMaxPictureSide);
        if (error) *error = text;
        return false;
    }
    // Rounds to the nearest pixel: 99.5 gives 100. The bounds above are shifted by the same half,
    // so the result stays within 1 to kMaxPictureSide.
    w = static_cast<int>(pw + 0.5);
    h = static_cast<int>(ph + 0.5);
    // Dash patterns are measured against the picture's own units.
    double side = vbW > 0 ? std::max(vbW, vbH) : std::max(pw, ph);
    // w and h are already set here even if the dash check fails, so callers must go by the return
    // value.
    return CheckSvgDashes(text, side, error);
}

// Returns the running value without the final inversion, which the caller applies. Passing an
// earlier result as crc continues over a further block.
uint32_t Crc32(const unsigned char* p, size_t n, uint32_t crc = 0xFFFFFFFFu) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            // Runs the eight bit steps for one byte value in advance, so the loop over the data
            // needs a single lookup per byte.
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// The whole file, not only its header: every chunk complete and with the right
// checksum, IHDR first, picture data present, IEND last. A truncated or garbled
// file is refused here instead of failing (or worse) inside the decoder.
bool CheckPngChunks(const std::string& bytes, std::string* error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    auto be32 = [&](size_t at) {
        return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) |
               uint32_t(data[at + 3]);
    };
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Starts after the signature. The caller has already required 24 bytes, and later steps add
    // only lengths found to fit, so bytes.size() - at does not wrap.
    size_t at = 8;
    bool sawData = false;
    for (int index = 0;; ++index) {
        // 12 bytes are the least a chunk can take: length, type and checksum around empty data.
        if (bytes.size() - at < 12) return fail("the PNG is cut short at byte " + std::to_string(at) + " (no IEND chunk)");
        uint32_t length = be32(at);
        std::string type = bytes.substr(at + 4, 4);
        // Must come before the checksum is read: a false length would put that read, and the CRC
        // over the data, past the end of the buffer.
        if (length > bytes.size() - at - 12)
            return fail("the PNG is cut short: chunk " + std::to_string(index) + " (\"" + type + "\") claims " +
                        std::to_string(length) + " bytes but " + std::to_string(bytes.size() - at - 12) + " are left");
        uint32_t stored = be32(at + 8 + length);
        // The checksum covers the four type bytes and the data, but not the length field.
        uint32_t crc = Crc32(data + at + 4, size_t(length) + 4) ^ 0xFFFFFFFFu;
        if (stored != crc)
            return fail("the PNG is damaged: chunk " + std::to_string(index) + " (\"" + type + "\", at byte " +
                        std::to_string(at) + ") fails its checksum");
        if (index == 0 && (type != "IHDR" || length != 13)) return fail("the PNG does not start with its IHDR chunk");
        if (type == "IDAT") sawData = true;
        // An empty chunk moves on by 12, so every round makes progress and the loop ends at IEND
        // or at a failure.
        at += 12 + size_t(length);
        if (type == "IEND") break;
    }
    if (!sawData) return fail("the PNG has no picture data (no IDAT chunk)");
    return true;
}

// Goes from cheap to costly: signature and header, then the side limits, then chunk checksums, and
// last the inflating. The order matters, because the inflating step's work grows with the size the
// header claims, which is limited here first.
bool ReadPngSize(const std::string& bytes, int& w, int& h, std::string* error) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach to the end of the height field: signature 8, chunk length 4, type 4, width 4,
    // height 4.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        if (error) *error = "not a PNG file (no PNG signature and IHDR header)";
        return false;
    }
    auto be32 = [&](size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    };
    uint32_t pw = be32(16), ph = be32(20);
    // Compared as unsigned before the casts below, so a huge value cannot turn into a negative int
    // and slip under the limit.
    if (pw == 0 || ph == 0 || pw > uint32_t(Sprite::kMaxPictureSide) || ph > uint32_t(Sprite::kMaxPictureSide)) {
        if (error)
            *error = "PNG size " + std::to_string(pw) + " x " + std::to_string(ph) + " is out of range (1 to " +
                     std::to_string(Sprite::kMaxPictureSide) + " pixels a side)";
        return false;
    }
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    // The chunks whole and unchanged, then what they hold: the rows the header promises.
    return CheckPngChunks(bytes, error) && PngPixelData::Check(bytes, error);
}

const float kNoBorder[4] = {0, 0, 0, 0};

}  // namespace

// Picks the format by file extension, not by content. The file is opened before the extension is
// judged, so a missing file is reported as missing even when its type is unsupported.
bool Sprite::ReadPictureSize(const std::filesystem::path& file, int& width, int& height, std::string* error) {
    std::string name = file.string();
    bool svg = EndsWith(name, ".svg");
    bool png = EndsWith(name, ".png");
    FileReader::File f;
    std::string why, bytes;
    if (!f.Open(file, &why)) {
        // Matches FileReader's exact wording; if that text changes, the original message is passed
        // on instead of the short one.
        if (error) *error = why == "cannot be read (no such file)" ? "file not found" : why;
        return false;
    }
    if (!svg && !png) {
        if (error) *error = "unsupported picture type (use .svg or .png)";
        return false;
    }
    std::uintmax_t limit = svg ? kMaxSvgBytes : kMaxPngBytes;
    // Tested on the opened file's size before reading, so an oversized file is not brought into
    // memory.
    if (f.size() > limit) {
        if (error)
            *error = std::to_string(f.size()) + " bytes is more than the " + std::to_string(limit >> 20) + " MiB a" +
                     (svg ? "n SVG" : " PNG") + " picture may have";
        return false;
    }
    // The whole file: an SVG's dash patterns and a PNG's chunks are checked too.
    if (!f.ReadAt(0, static_cast<size_t>(f.size()), bytes, &why)) {
        if (error) *error = why;
        return false;
    }
    return CheckPicture(bytes, svg, width, height, error);
}

bool Sprite::CheckPicture(const std::string& bytes, bool svg, int& width, int& height, std::string* error) {
    return svg ? ReadSvgSize(bytes, width, height, error) : ReadPngSize(bytes, width, height, error);
}

namespace {
// Returns the cached entry for this name and these settings, making it on the first request.
// Callers with equal arguments share one Sprite. A file that changes on disk is not read again
// until the cache is cleared, and that also ends the life of the returned reference.
const CacheEntry& LoadEntry(const std::string& assetName, Vector2 pivot, float ppu, const float border[4]) {
    auto& cache = Cache();
    std::string key = Key(assetName, pivot, ppu, border);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    CacheEntry e;
    std::filesystem::path file = AssetPaths::Resolve(assetName);
    int w = 0, h = 0;
    std::string why;
    if (file.empty()) {
        e.error = "picture \"" + assetName + "\": not a name inside the assets folder";
    } else if (!Sprite::ReadPictureSize(file, w, h, &why)) {
        e.error = "picture \"" + assetName + "\" (" + AssetPaths::Display(file) + "): " + why;
    } else {
        auto s = std::make_shared<Sprite>();
        s->path = assetName;
        // A scale that is not above 0 becomes 100 here, but the key keeps the value as given, so 0
        // and 100 are two entries with equal sprites.
        s->pixelsPerUnit = ppu > 0 ? ppu : 100;
        s->pivot = pivot;
        s->pixelWidth = w;
        s->pixelHeight = h;
        // The array's order is left, bottom, right, top; Dump writes it back in the same order.
        s->borderLeft = border[0];
        s->borderBottom = border[1];
        s->borderRight = border[2];
        s->borderTop = border[3];
        e.sprite = std::move(s);
    }
    // References to elements of an unordered_map survive rehashing, so later loads do not disturb
    // this one.
    return cache.emplace(std::move(key), std::move(e)).first->second;
}

SpritePtr LoadLogged(const std::string& assetName, Vector2 pivot, float ppu, const float border[4]) {
    auto& cache = Cache();
    // Must be asked before LoadEntry, which adds the key whether or not the picture loads. A
    // failure first met by the scene loader counts as known too, having been reported there.
    bool known = cache.count(Key(assetName, pivot, ppu, border)) != 0;
    const CacheEntry& e = LoadEntry(assetName, pivot, ppu, border);
    if (!e.sprite && !known) Log::Error(e.error);  // once per name and settings
    return e.sprite;
}
}  // namespace

SpritePtr Sprite::Load(const std::string& assetName) { return LoadLogged(assetName, {0.5f, 0.5f}, 100, kNoBorder); }

SpritePtr Sprite::Load(const std::string& assetName, Vector2 pivot, float pixelsPerUnit) {
    return LoadLogged(assetName, pivot, pixelsPerUnit, kNoBorder);
}

SpritePtr Sprite::Load(const std::string& assetName, Vector2 pivot, float pixelsPerUnit, const float border[4]) {
    return LoadLogged(assetName, pivot, pixelsPerUnit, border);
}

// Makes a new sprite on each call and leaves the cache alone. The path stays empty, which is how
// Dump recognises such a sprite.
SpritePtr Sprite::FromTexture(std::shared_ptr<Texture> texture, Vector2 pivot, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    // A null texture is accepted; the pixel size then keeps the Sprite's defaults.
    if (texture) {
        s->pixelWidth = texture->width;
        s->pixelHeight = texture->height;
    }
    s->texture = std::move(texture);
    return s;
}

// Sprites already handed out live on through their shared pointers; later loads read the file
// again and give a different object.
void Sprite::ClearCache() { Cache().clear(); }

// ---------------------------------------------------------------- scene files

void FieldTraits<SpritePtr>::Load(SpritePtr& v, const json& j, FieldLoadContext& ctx) {
    // An explicit null clears the field, while a value of a wrong type fails below and leaves v as
    // it was.
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    std::string path;
    Vector2 pivot{0.5f, 0.5f};
    float ppu = 100;
    float border[4] = {0, 0, 0, 0};
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object()) {
        auto p = j.find("path");
        if (p == j.end() || !p->is_string()) {
            ctx.Fail("a sprite object needs \"path\": the picture's name under assets/");
            return;
        }
        path = p->get<std::string>();
        // Goes through every key instead of looking up the known ones, so that a misspelt setting
        // is reported rather than ignored.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            FieldLoadContext::Scope s(ctx, k);
            if (k == "path") continue;
            if (k == "pivot") FieldTraits<Vector2>::Load(pivot, *it, ctx);
            else if (k == "pixelsPerUnit") {
                FieldTraits<float>::Load(ppu, *it, ctx);
                // Reports the bad scale and goes on with 100, so the picture is still loaded and
                // its own problems come out in the same pass.
                if (!(ppu > 0)) { ctx.Fail("pixelsPerUnit must be above 0"); ppu = 100; }
            } else if (k == "border") {
                detail::LoadFloats(*it, border, 4, 4, ctx);
            } else ctx.Fail("unknown sprite setting \"" + k + "\" (path, pivot, pixelsPerUnit, border)");
        }
    } else {
        ctx.Fail("expected a sprite: \"art/room/picture.svg\" or {\"path\": ..., \"pivot\": [x, y]}");
        return;
    }
    // Uses LoadEntry and not LoadLogged: the context reports the failure for each field that names
    // the picture, not just for the first.
    const CacheEntry& e = LoadEntry(path, pivot, ppu, border);
    if (e.sprite) {
        v = e.sprite;
        return;
    }
    ctx.Fail(e.error);
    // A visible stand-in, so the scene still shows where the picture belongs.
    auto s = std::make_shared<Sprite>();
    s->path = path;
    s->pivot = pivot;
    s->pixelsPerUnit = ppu;
    s->pixelWidth = s->pixelHeight = 100;
    s->broken = true;
    v = std::move(s);
}

// Writes the shortest form that holds the settings: null, a bare name, or an object.
void FieldTraits<SpritePtr>::Dump(const SpritePtr& v, json& out) {
    if (!v) {
        out = nullptr;
        return;
    }
    if (v->path.empty()) {
        // Without a file name there is nothing to refer to, so just the size is written.
        out = json{{"texture", json::array({v->pixelWidth, v->pixelHeight})}};
        return;
    }
    // These values must equal the defaults in Load above, because the bare name drops them: a
    // pivot of (0.5, 0.5) at scale 100 comes back only through those defaults.
    bool plain = v->pivot == Vector2{0.5f, 0.5f} && v->pixelsPerUnit == 100 && v->borderLeft == 0 &&
                 v->borderBottom == 0 && v->borderRight == 0 && v->borderTop == 0;
    if (plain) {
        out = v->path;
        return;
    }
    json o{{"path", v->path}, {"pivot", json::array({v->pivot.x, v->pivot.y})}, {"pixelsPerUnit", v->pixelsPerUnit}};
    // Any one side that is not 0 writes all four, since the order gives each number its meaning.
    if (v->borderLeft || v->borderBottom || v->borderRight || v->borderTop)
        o["border"] = json::array({v->borderLeft, v->borderBottom, v->borderRight, v->borderTop});
    out = std::move(o);
}

}  // namespace engine
