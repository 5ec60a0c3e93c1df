// RasterCache: rasterized pictures kept on disk between runs, so a warm start
// does not rasterize its SVGs again.
//
// One file per picture and size in the cache folder (by default
// $XDG_CACHE_HOME/playhouse/, else ~/.cache/playhouse/), named by a hash of the
// SVG's bytes and the raster size: an edited picture gets a new name, so an
// entry never needs invalidating. A file holds a small header (magic, size, a
// checksum of the pixels, whether every pixel is opaque) and the RGBA8 pixels.
// Writes are atomic and durable: a fresh temporary file, flushed to the disk
// (fsync), renamed over the name, then the folder flushed, so a crash or power
// cut leaves the old entry, the new one or none, never a torn one. The folder is
// kept under a size limit by removing the least recently written entries. A
// corrupt, short or foreign entry is ignored with a warning naming it, removed,
// and rebuilt by the caller; an entry of an older format is replaced silently.
//
// Closed (the default, and headless runs) it neither reads nor writes.
// Thread-safe: pictures may be read and kept from a worker thread. The calls
// that take a `problem` string put their warning there instead of logging it
// (the log is the game thread's); without one they log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class RasterCache {
public:
    static constexpr std::uintmax_t kDefaultLimitBytes = std::uintmax_t(256) << 20;

    // $XDG_CACHE_HOME/playhouse (an absolute XDG_CACHE_HOME only), else $HOME/.cache/playhouse.
    static std::filesystem::path DefaultFolder();
    static void Open(const std::filesystem::path& folder, std::uintmax_t limitBytes = kDefaultLimitBytes);
    static void Close();
    static bool isOpen();

    // The pixels of `content` (the SVG's bytes) rasterized at width x height, if a
    // sound entry is cached; false otherwise (and a bad entry is removed).
    static bool Load(const std::string& content, int width, int height, std::vector<uint8_t>& rgba);
    // The same read straight into rgba (width * height * 4 bytes, rows packed);
    // *opaque (if given) is the stored flag. A bad entry's warning goes to *problem if given.
    static bool Load(const std::string& content, int width, int height, uint8_t* rgba, bool* opaque,
                     std::string* problem);
    // Keeps rgba (width * height * 4 bytes) for Load; failures are logged once and ignored.
    static void Store(const std::string& content, int width, int height, const std::vector<uint8_t>& rgba);
    // The same from packed rows; `opaque` is kept with the pixels. The first write
    // failure's warning goes to *problem if given (later ones are silent).
    static void Store(const std::string& content, int width, int height, const uint8_t* rgba, size_t bytes,
                      bool opaque, std::string* problem = nullptr);

    // The entry's file for content at width x height (tests).
    static std::filesystem::path EntryPath(const std::string& content, int width, int height);
};

}  // namespace engine
