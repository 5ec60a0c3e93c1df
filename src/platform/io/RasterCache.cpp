/*
 * Stores rasterized pictures as files and reads them back, checking each one before its pixels are
 * accepted. The folder, the size limit and the warned flag are shared state behind one mutex; Load
 * and Store copy them first and do their file work without the lock. Store writes a temporary
 * file, renames it into place and then trims the folder. Load refuses an entry whose header,
 * length or checksum does not fit and removes it, so the caller's next Store can fill the name
 * again.
 */
#include "platform/io/RasterCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>

#include "platform/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct State {
    fs::path folder;  // empty: closed
    std::uintmax_t limit = RasterCache::kDefaultLimitBytes;
    // Limits the write warning to one for each Open, since Open and Close replace the whole state.
    bool warnedWrite = false;
};
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
State& Cache() {
    static State s;
    return s;
}
// The folder and limit as they are now (a worker may read while the game thread opens).
State Snapshot() {
    // Returns a copy, so a caller keeps one consistent folder and limit through its disk work even
    // if Open or Close runs meanwhile, and never holds the lock during slow reads and writes.
    std::lock_guard<std::mutex> lock(Lock());
    return Cache();
}

// Format 2: magic, width, height, flags (bit 0: every pixel opaque), reserved, checksum.
constexpr char kMagic[8] = {'P', 'H', 'R', 'A', 'S', 'T', '2', '\n'};
// Comparing 6 of the 8 magic bytes tells an entry of another format, which is dropped silently,
// from a foreign file, which is reported.
constexpr size_t kMagicFamily = 6;  // "PHRAST": an entry of this cache, of some format
// 32 bytes: magic at 0, width at 8, height at 12, flags at 16, reserved at 20, checksum at 24.
// Load and Store use these offsets as plain numbers, so a change here must be made there too, with
// a new magic.
constexpr size_t kHeader = 8 + 4 + 4 + 4 + 4 + 8;
constexpr uint32_t kOpaqueFlag = 1;
constexpr int kMaxSide = 4096;

// The h parameter lets a caller choose the starting value; Checksum passes the byte count there,
// so the length also enters the result.
uint64_t Fnv1a(const uint8_t* p, size_t n, uint64_t h = 1469598103934665603ull) {
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// A checksum of the pixels: four independent lanes of 8 bytes (so the multiplies
// overlap), folded together with the tail; about 1 ms for a full-screen picture.
uint64_t Checksum(const uint8_t* p, size_t n) {
    constexpr uint64_t kPrime = 0x9E3779B97F4A7C15ull;
    uint64_t lane[4] = {1, 2, 3, 4};
    size_t i = 0;
    // Takes whole blocks of 32 bytes and leaves the rest to the tail: 100 bytes make three rounds
    // (96 bytes) and a tail of 4.
    for (; i + 32 <= n; i += 32)
        for (int k = 0; k < 4; ++k) {
            uint64_t w;
            // memcpy, because p need not be aligned for a uint64_t.
            std::memcpy(&w, p + i + 8 * k, 8);
            lane[k] = (lane[k] ^ w) * kPrime;
            lane[k] ^= lane[k] >> 29;
        }
    uint64_t h = Fnv1a(p + i, n - i, n);
    for (uint64_t l : lane) h = (h ^ l) * kPrime;
    return h ^ (h >> 31);
}

void PutU32(uint8_t* out, uint32_t v) {
    // Lowest byte first whatever the machine's own order: 258 is written as 2, 1, 0, 0, and GetLe
    // turns it back into 258.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>((v >> (8 * i)) & 0xff);
}
void PutU64(uint8_t* out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>((v >> (8 * i)) & 0xff);
}
uint64_t GetLe(const uint8_t* in, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | in[i];
    return v;
}

// Besides refusing empty pictures, this bounds the pixel buffer: 4096 x 4096 x 4 bytes is 64 MiB,
// so the size products in Load and Store cannot overflow.
bool SizeOk(int w, int h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

// Reads up to n bytes; the count read (short only at the end of the file or on an error).
size_t ReadFully(int fd, uint8_t* out, size_t n) {
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, out + got, n - got);
        // A call interrupted by a signal has transferred nothing and is simply repeated; a short
        // read only advances got.
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    return got;
}

bool WriteFully(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Flushes the folder itself, so a rename in it survives a power cut.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Removes the oldest entries while the folder holds more than the limit.
void Trim(const State& s) {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> entries;
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(s.folder, ec)) {
        // Only .rgba files are counted and removed. A temporary file ends in .tmp- and digits, so
        // one that is still being written is left alone.
        if (e.path().extension() != ".rgba" || !e.is_regular_file(ec)) continue;
        const std::uintmax_t size = e.file_size(ec);
        total += ec ? 0 : size;
        entries.push_back({e.last_write_time(ec), e.path()});
    }
    if (total <= s.limit) return;
    std::sort(entries.begin(), entries.end());
    for (const auto& [when, path] : entries) {
        // Goes down to three quarters of the limit, not just below it, so the next few stores need
        // no removal: a limit of 256 MiB trims to 192 MiB or less.
        if (total <= s.limit * 3 / 4) break;
        const std::uintmax_t size = fs::file_size(path, ec);
        if (fs::remove(path, ec)) total -= size;
    }
}

void Report(const std::string& text, std::string* problem) {
    if (problem) *problem = text;
    else Log::Warning(text);
}

// The name depends on the content and the size together, so one SVG at 64x32 and at 128x64 has two
// entries, ending in -64x32.rgba and -128x64.rgba.
fs::path EntryIn(const fs::path& folder, const std::string& content, int width, int height) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba",
                  static_cast<unsigned long long>(Fnv1a(reinterpret_cast<const uint8_t*>(content.data()), content.size())),
                  width, height);
    return folder / name;
}

}  // namespace

fs::path RasterCache::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "playhouse";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "playhouse";
    return {};
}

void RasterCache::Open(const fs::path& folder, std::uintmax_t limitBytes) {
    std::lock_guard<std::mutex> lock(Lock());
    Cache() = State{folder, limitBytes, false};
}

void RasterCache::Close() {
    std::lock_guard<std::mutex> lock(Lock());
    Cache() = State{};
}

bool RasterCache::isOpen() {
    std::lock_guard<std::mutex> lock(Lock());
    return !Cache().folder.empty();
}

fs::path RasterCache::EntryPath(const std::string& content, int width, int height) {
    return EntryIn(Snapshot().folder, content, width, height);
}

bool RasterCache::Load(const std::string& content, int width, int height, std::vector<uint8_t>& rgba) {
    if (!SizeOk(width, height)) return false;
    // Reads into a buffer of its own, so the caller's vector stays unchanged when the entry is
    // missing or refused. The overload below writes directly into the caller's memory and may have
    // altered it before it returns false.
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    if (!Load(content, width, height, pixels.data(), nullptr, nullptr)) return false;
    rgba = std::move(pixels);
    return true;
}

bool RasterCache::Load(const std::string& content, int width, int height, uint8_t* rgba, bool* opaque,
                       std::string* problem) {
    const State s = Snapshot();
    if (s.folder.empty() || !SizeOk(width, height)) return false;
    const fs::path file = EntryIn(s.folder, content, width, height);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;  // not cached yet
    const size_t pixels = size_t(width) * height * 4;
    uint8_t header[kHeader];
    const char* why = nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) why = "it is not a file";
    const size_t gotHeader = why ? 0 : ReadFully(fd, header, kHeader);
    const bool ourFamily = gotHeader >= kMagicFamily && std::memcmp(header, kMagic, kMagicFamily) == 0;
    // The checks run from cheap to costly, and the first that fails sets the reason. An empty
    // branch here keeps the others from looking at a header that was never read.
    if (why) {
    } else if (ourFamily && gotHeader >= sizeof kMagic && std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        // Written by an older build: replaced without a fuss.
        ::close(fd);
        std::error_code ec;
        fs::remove(file, ec);
        return false;
    } else if (gotHeader != kHeader || static_cast<uintmax_t>(st.st_size) != kHeader + pixels) {
        why = ourFamily ? "its length is wrong" : "it is not a picture cache entry";
    } else if (!ourFamily) {
        why = "it is not a picture cache entry";
    } else if (GetLe(header + 8, 4) != uint32_t(width) || GetLe(header + 12, 4) != uint32_t(height)) {
        why = "its size is wrong";
    } else if (ReadFully(fd, rgba, pixels) != pixels) {
        why = "its length is wrong";
    } else if (GetLe(header + 24, 8) != Checksum(rgba, pixels)) {
        why = "its checksum is wrong";
    }
    ::close(fd);
    if (why) {
        Report("picture cache: " + file.string() + " ignored (" + why + "); rasterizing the picture again", problem);
        // Removing the refused file keeps the same warning from coming back at every start.
        std::error_code ec;
        fs::remove(file, ec);
        return false;
    }
    if (opaque) *opaque = (GetLe(header + 16, 4) & kOpaqueFlag) != 0;
    return true;
}

void RasterCache::Store(const std::string& content, int width, int height, const std::vector<uint8_t>& rgba) {
    Store(content, width, height, rgba.data(), rgba.size(), false, nullptr);
}

void RasterCache::Store(const std::string& content, int width, int height, const uint8_t* rgba, size_t bytes,
                        bool opaque, std::string* problem) {
    const State s = Snapshot();
    // A closed cache, an unusable size or a byte count that does not match the size is silently
    // ignored. The count must fit because Load works out the file length from width and height.
    if (s.folder.empty() || !SizeOk(width, height) || bytes != size_t(width) * height * 4) return;
    std::error_code ec;
    fs::create_directories(s.folder, ec);
    const fs::path file = EntryIn(s.folder, content, width, height);
    uint8_t header[kHeader] = {};
    std::memcpy(header, kMagic, sizeof kMagic);
    PutU32(header + 8, static_cast<uint32_t>(width));
    PutU32(header + 12, static_cast<uint32_t>(height));
    PutU32(header + 16, opaque ? kOpaqueFlag : 0);
    PutU64(header + 24, Checksum(rgba, bytes));
    // Written beside its name under a fresh one, flushed, then renamed: a reader
    // (or the next start after a crash) sees the whole entry or none.
    std::random_device rd;
    const fs::path temp = file.string() + ".tmp-" + std::to_string(rd()) + std::to_string(rd());
    bool ok = false;
    // O_EXCL makes the open fail if the name already exists, so two writers never share one
    // temporary file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        // The data must be on the disk before the rename; otherwise a power cut could leave the
        // final name on an incomplete file.
        ok = WriteFully(fd, header, kHeader) && WriteFully(fd, rgba, bytes) && ::fsync(fd) == 0;
        // close stands first in the condition so that the descriptor is released even after a
        // failed write.
        ok = ::close(fd) == 0 && ok;
    }
    if (ok) fs::rename(temp, file, ec);
    if (!ok || ec) {
        fs::remove(temp, ec);
        bool first = false;
        {
            std::lock_guard<std::mutex> lock(Lock());
            // The folder is compared again under the lock, because the cache may have been closed
            // or opened elsewhere since the snapshot; the flag of another folder must not be set.
            if (Cache().folder == s.folder && !Cache().warnedWrite) first = Cache().warnedWrite = true;
        }
        if (first)
            Report("picture cache: cannot write in " + s.folder.string() + "; pictures are rasterized at every start",
                   problem);
        return;
    }
    SyncFolder(s.folder);
    Trim(s);
}

}  // namespace engine
