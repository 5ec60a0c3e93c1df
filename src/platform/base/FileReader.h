// FileReader: the one way the game reads a file it did not write itself this
// run (scenes, templates, project.json, build.json, animation files, pictures,
// sounds, input scripts, stored settings).
//
// Only regular files are read: a folder, a FIFO, a device (/dev/zero) or a
// socket in a file's place is refused at once, never waited on (the file is
// opened non-blocking and checked with fstat before any read). Every read has
// a byte limit and never reads more than limit + 1 bytes, even if the file
// grows meanwhile. Errors are one line naming the file: "<shown>: <why>".
//
// JSON text goes through ParseJson, which refuses nesting beyond a depth (a
// linear pre-scan, so the parser itself never sees a deep document) and
// catches every parser exception, a number like 1e999 included.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class FileReader {
public:
    // Byte limits of the kinds of file the game reads.
    static constexpr std::uintmax_t kMaxJsonBytes = 8u << 20;     // scenes, templates, animation and project files
    static constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;  // input scripts
    static constexpr int kMaxJsonDepth = 256;                     // JSON nesting of any kind

    // An open regular file (read-only). Closed when destroyed.
    class File {
    public:
        File() = default;
        ~File();
        File(const File&) = delete;
        File& operator=(const File&) = delete;
        File(File&& o) noexcept : fd_(o.fd_), size_(o.size_) { o.fd_ = -1; }

        // False with *error ("cannot be read (no such file)", "cannot be read (a pipe, not a
        // regular file)", ...) when the
        // path is not an existing regular file or cannot be opened.
        bool Open(const std::filesystem::path& path, std::string* error);
        std::uintmax_t size() const { return size_; }
        // Up to count bytes from offset into out (fewer at the end); false on a read error.
        bool ReadAt(std::uintmax_t offset, size_t count, std::string& out, std::string* error) const;

    private:
        int fd_ = -1;
        std::uintmax_t size_ = 0;
    };

    // The whole file into out if it has at most maxBytes. On failure false with
    // *error = "<shown>: <why>", shown being the path as messages show it
    // (AssetPaths::Display) unless given.
    static bool Read(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& out, std::string* error,
                     const std::string& shown = {});
    // At most the first count bytes (a header); the same checks as Read, no size limit.
    static bool ReadHead(const std::filesystem::path& path, size_t count, std::string& out, std::string* error,
                         const std::string& shown = {});

    // The deepest [ / { nesting outside strings is at most maxDepth; else false with
    // *where = the byte offset where it goes past.
    static bool NestingWithin(std::string_view text, int maxDepth, size_t* where = nullptr);
    // Parses JSON text; false with *error = "<shown>: bad JSON at line L, column C: why",
    // "<shown>: JSON nested deeper than N levels (line L, column C)" or
    // "<shown>: bad JSON: number out of range ..." (never throws).
    static bool ParseJson(const std::string& text, const std::string& shown, nlohmann::json& out, std::string* error,
                          int maxDepth = kMaxJsonDepth);
    // Read + ParseJson with kMaxJsonBytes.
    static bool ReadJson(const std::filesystem::path& path, nlohmann::json& out, std::string* error,
                         const std::string& shown = {});
};

}  // namespace engine
