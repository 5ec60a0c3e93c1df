#include "platform/io/RasterCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include "platform/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct State {
    fs::path folder;  // empty: closed
    std::uintmax_t limit = RasterCache::kDefaultLimitBytes;
    bool warnedWrite = false;
};
State& Cache() {
    static State s;
    return s;
}

constexpr char kMagic[8] = {'P', 'H', 'R', 'A', 'S', 'T', '1', '\n'};
constexpr size_t kHeader = 8 + 4 + 4 + 8;  // magic, width, height, checksum of the pixels
constexpr int kMaxSide = 4096;

uint64_t Fnv1a(const uint8_t* p, size_t n, uint64_t h = 1469598103934665603ull) {
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
uint64_t GetLe(const std::string& in, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(in[at + i]);
    return v;
}

bool SizeOk(int w, int h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

// Removes the oldest entries while the folder holds more than the limit.
void Trim(const State& s) {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> entries;
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(s.folder, ec)) {
        if (e.path().extension() != ".rgba" || !e.is_regular_file(ec)) continue;
        const std::uintmax_t size = e.file_size(ec);
        total += ec ? 0 : size;
        entries.push_back({e.last_write_time(ec), e.path()});
    }
    if (total <= s.limit) return;
    std::sort(entries.begin(), entries.end());
    for (const auto& [when, path] : entries) {
        if (total <= s.limit * 3 / 4) break;
        const std::uintmax_t size = fs::file_size(path, ec);
        if (fs::remove(path, ec)) total -= size;
    }
}

}  // namespace

fs::path RasterCache::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "playhouse";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "playhouse";
    return {};
}

void RasterCache::Open(const fs::path& folder, std::uintmax_t limitBytes) {
    Cache() = State{folder, limitBytes, false};
}

void RasterCache::Close() { Cache() = State{}; }

bool RasterCache::isOpen() { return !Cache().folder.empty(); }

fs::path RasterCache::EntryPath(const std::string& content, int width, int height) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba",
                  static_cast<unsigned long long>(Fnv1a(reinterpret_cast<const uint8_t*>(content.data()), content.size())),
                  width, height);
    return Cache().folder / name;
}

bool RasterCache::Load(const std::string& content, int width, int height, std::vector<uint8_t>& rgba) {
    if (!isOpen() || !SizeOk(width, height)) return false;
    const fs::path file = EntryPath(content, width, height);
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;  // not cached yet
    const size_t pixels = size_t(width) * height * 4;
    std::string bytes(kHeader + pixels + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    const char* why = nullptr;
    if (bytes.size() != kHeader + pixels) why = "its length is wrong";
    else if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) why = "it is not a picture cache entry";
    else if (GetLe(bytes, 8, 4) != uint32_t(width) || GetLe(bytes, 12, 4) != uint32_t(height)) why = "its size is wrong";
    else if (GetLe(bytes, 16, 8) != Fnv1a(reinterpret_cast<const uint8_t*>(bytes.data()) + kHeader, pixels))
        why = "its checksum is wrong";
    if (why) {
        Log::Warning("picture cache: " + file.string() + " ignored (" + why + "); rasterizing the picture again");
        std::error_code ec;
        fs::remove(file, ec);
        return false;
    }
    rgba.assign(bytes.begin() + kHeader, bytes.end());
    return true;
}

void RasterCache::Store(const std::string& content, int width, int height, const std::vector<uint8_t>& rgba) {
    State& s = Cache();
    if (!isOpen() || !SizeOk(width, height) || rgba.size() != size_t(width) * height * 4) return;
    std::error_code ec;
    fs::create_directories(s.folder, ec);
    const fs::path file = EntryPath(content, width, height);
    std::string header(kMagic, sizeof kMagic);
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    PutU64(header, Fnv1a(rgba.data(), rgba.size()));
    // Written beside its name under a fresh one, then renamed: a reader sees the whole entry or none.
    std::random_device rd;
    const fs::path temp = file.string() + ".tmp-" + std::to_string(rd()) + std::to_string(rd());
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(header.data(), static_cast<std::streamsize>(header.size()));
        out.write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
        out.close();
        ok = static_cast<bool>(out);
    }
    if (ok) fs::rename(temp, file, ec);
    if (!ok || ec) {
        fs::remove(temp, ec);
        if (!s.warnedWrite) Log::Warning("picture cache: cannot write in " + s.folder.string() + "; pictures are rasterized at every start");
        s.warnedWrite = true;
        return;
    }
    Trim(s);
}

}  // namespace engine
