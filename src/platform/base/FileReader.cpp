/*
 * Reads regular files under a byte limit and turns JSON text into a document, reporting failure by
 * return value and message. Read and ReadHead each open a File, which checks the descriptor before
 * a byte is read, and then fetch the bytes with ReadAt. File's own messages hold only the reason;
 * the callers put the file's name in front. ReadJson chains Read and ParseJson, and ParseJson runs
 * NestingWithin before it lets the parser see the text.
 */
#include "platform/base/FileReader.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/base/AssetPaths.h"

namespace engine {

namespace {

// Open calls this only once S_ISREG has failed, so a regular file never gets here.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

std::string Shown(const std::filesystem::path& path, const std::string& shown) {
    return shown.empty() ? AssetPaths::Display(path) : shown;
}

std::pair<size_t, size_t> LineColumn(const std::string& text, size_t byte) {
    size_t end = std::min(byte, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return {line, end - lineStart + 1};
}

// nlohmann's message without its "[json.exception.x.n] parse error at line L, column C: " prefix.
std::string Reason(const std::string& what) {
    size_t col = what.find("column ");
    size_t colon = col == std::string::npos ? std::string::npos : what.find(": ", col);
    if (colon != std::string::npos) return what.substr(colon + 2);
    // Errors that are not about syntax carry no "column " part, so only the bracketed tag is cut
    // off.
    size_t tagEnd = what.find("] ");
    return tagEnd == std::string::npos ? what : what.substr(tagEnd + 2);
}

}  // namespace

FileReader::File::~File() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileReader::File::Open(const std::filesystem::path& path, std::string* error) {
    // Reusing a File drops its earlier descriptor first, and fd_ is set again only after every
    // check passes, so a failed Open leaves the object closed with size 0.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
    // O_NONBLOCK: opening a FIFO must not wait for a writer; fstat then refuses it.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, because building the message may itself change errno. ENOTDIR means that
        // a folder in the path is really a file, which to the reader is also "no such file".
        int e = errno;
        if (error) *error = std::string("cannot be read (") + (e == ENOENT || e == ENOTDIR ? "no such file" : std::strerror(e)) + ")";
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // The message is built before close, which could overwrite errno.
        if (error) *error = std::string("cannot be read (") + std::strerror(errno) + ")";
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        if (error) *error = "cannot be read (" + KindOf(info.st_mode) + ", not a regular file)";
        ::close(fd);
        return false;
    }
    // Plain files never block; reads go back to blocking so a slow disk is not an error.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    size_ = static_cast<std::uintmax_t>(info.st_size);
    return true;
}

// pread takes its own offset and leaves the descriptor's position alone, so calls don't affect
// each other. It may return less than asked, hence the loop. Reaching the end is a success with a
// shorter out: 100 bytes asked at offset 90 of a 120-byte file give 30 bytes and true.
bool FileReader::File::ReadAt(std::uintmax_t offset, size_t count, std::string& out, std::string* error) const {
    out.resize(count);
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::pread(fd_, out.data() + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            // A signal interrupted the call before any data came; the same range is asked for
            // again.
            if (errno == EINTR) continue;
            if (error) *error = std::string("cannot be read (") + std::strerror(errno) + ")";
            out.clear();
            return false;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    return true;
}

bool FileReader::Read(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& out, std::string* error,
                      const std::string& shown) {
    out.clear();
    File f;
    std::string why;
    // Every failure leaves through here, so out is empty whenever Read returns false.
    auto fail = [&](const std::string& w) {
        if (error) *error = Shown(path, shown) + ": " + w;
        out.clear();
        return false;
    };
    if (!f.Open(path, &why)) return fail(why);
    // Limits from 1 MiB up are shown in MiB, so kMaxJsonBytes reads "8 MiB"; smaller ones are
    // shown in bytes.
    auto tooLarge = [&](std::uintmax_t size) {
        return fail(std::to_string(size) + " bytes is more than the " +
                    (maxBytes >= (1u << 20) ? std::to_string(maxBytes >> 20) + " MiB" : std::to_string(maxBytes) + " bytes") +
                    " such a file may have");
    };
    if (f.size() > maxBytes) return tooLarge(f.size());
    // One byte more than the limit: a file that grew since fstat is noticed, not read on.
    if (!f.ReadAt(0, static_cast<size_t>(std::min(f.size(), maxBytes) + 1), out, &why)) return fail(why);
    if (out.size() > maxBytes) return tooLarge(out.size());
    return true;
}

bool FileReader::ReadHead(const std::filesystem::path& path, size_t count, std::string& out, std::string* error,
                          const std::string& shown) {
    out.clear();
    File f;
    std::string why;
    // Capping count at the file's size keeps ReadAt from allocating a large buffer for a small
    // file.
    if (!f.Open(path, &why) || !f.ReadAt(0, static_cast<size_t>(std::min<std::uintmax_t>(count, f.size())), out, &why)) {
        if (error) *error = Shown(path, shown) + ": " + why;
        return false;
    }
    return true;
}

// Counts open brackets without matching their kinds; unbalanced text passes here and is left for
// the parser to reject. With maxDepth 2, "[[[" fails with *where = 2, the third bracket.
bool FileReader::NestingWithin(std::string_view text, int maxDepth, size_t* where) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets behind it stay uncounted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                if (where) *where = i;
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

bool FileReader::ParseJson(const std::string& text, const std::string& shown, nlohmann::json& out, std::string* error,
                           int maxDepth) {
    // Cleared first, so a failed parse never leaves the caller's old document in out.
    out = nullptr;
    size_t where = 0;
    if (!NestingWithin(text, maxDepth, &where)) {
        auto [line, column] = LineColumn(text, where);
        if (error)
            *error = shown + ": JSON nested deeper than " + std::to_string(maxDepth) + " levels (line " +
                     std::to_string(line) + ", column " + std::to_string(column) + ")";
        return false;
    }
    // The handlers run from the most derived type to the base. parse_error must come first, since
    // it alone carries the byte position.
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1 and LineColumn from 0.
        auto [line, column] = LineColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        if (error)
            *error = shown + ": bad JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                     Reason(e.what());
    } catch (const nlohmann::json::exception& e) {
        // Not a syntax error but a value the parser cannot hold (a number like 1e999).
        if (error) *error = shown + ": bad JSON: " + Reason(e.what());
    } catch (const std::exception& e) {
        if (error) *error = shown + ": bad JSON: " + e.what();
    }
    out = nullptr;
    return false;
}

bool FileReader::ReadJson(const std::filesystem::path& path, nlohmann::json& out, std::string* error,
                          const std::string& shown) {
    std::string text;
    if (!Read(path, kMaxJsonBytes, text, error, shown)) return false;
    // Read applies Shown itself, but ParseJson uses its name as given, so it is resolved here and
    // both stages name the file alike.
    return ParseJson(text, Shown(path, shown), out, error);
}

}  // namespace engine
