#include "platform/io/StoredSettings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <variant>

#include "platform/base/FileReader.h"
#include "platform/base/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;
using ValueMap = std::map<std::string, Value, std::less<>>;

constexpr const char* fileName = "settings.json";
constexpr const char* tempPrefix = "settings.json.tmp-";
constexpr const char* corruptPrefix = "settings.json.corrupt-";

struct Store {
    fs::path folder;  // empty while memory only
    ValueMap values;
    bool unsaved = false;  // the last write failed; the next change retries even if equal
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string ErrnoText(int error) { return std::strerror(error); }

// Runs before the JSON parser so no parser ever sees a deeply nested document.
bool NestingWithinLimit(std::string_view text, std::string* error) {
    size_t where = 0;
    if (FileReader::NestingWithin(text, StoredSettings::maxNesting, &where)) return true;
    if (error)
        *error = "nested deeper than " + std::to_string(StoredSettings::maxNesting) + " levels at byte " +
                 std::to_string(where);
    return false;
}

bool ValueFromJson(const std::string& key, const Json& entry, Value* out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "value \"" + key + "\" " + why;
        return false;
    };
    if (!entry.is_object() || entry.size() != 1)
        return fail("is not an object with exactly one of \"int\", \"float\", \"string\"");
    const auto member = entry.begin();
    const std::string& kind = member.key();
    const Json& payload = member.value();
    if (kind == "int") {
        if (payload.is_number_integer()) {
            // is_number_integer also covers unsigned; compare in the right domain.
            if (payload.is_number_unsigned()) {
                const auto u = payload.get<uint64_t>();
                if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
                    *out = static_cast<int>(u);
                    return true;
                }
            } else {
                const auto i = payload.get<int64_t>();
                if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
                    *out = static_cast<int>(i);
                    return true;
                }
            }
            return fail("has an int outside 32 bits");
        }
        return fail("has kind \"int\" but holds " + std::string(payload.type_name()));
    }
    if (kind == "float") {
        if (payload.is_number()) {
            const double d = payload.get<double>();
            // Anything below FLT_MAX + half an ulp rounds to a finite float.
            const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
            if (std::isfinite(d) && std::fabs(d) < limit) {
                *out = static_cast<float>(d);
                return true;
            }
            return fail("has a float outside the float range");
        }
        return fail("has kind \"float\" but holds " + std::string(payload.type_name()));
    }
    if (kind == "string") {
        if (payload.is_string()) {
            *out = payload.get<std::string>();
            return true;
        }
        return fail("has kind \"string\" but holds " + std::string(payload.type_name()));
    }
    return fail("has unknown kind \"" + kind + "\"");
}

// The whole pure parse: size, nesting, JSON, shape. Never throws.
bool ParseText(std::string_view text, ValueMap* out, std::string* error) noexcept {
    try {
        if (text.size() > StoredSettings::maxFileBytes) {
            if (error)
                *error = "file is " + std::to_string(text.size()) + " bytes, larger than the 1 MiB limit";
            return false;
        }
        if (text.empty()) {
            if (error) *error = "file is empty";
            return false;
        }
        if (!NestingWithinLimit(text, error)) return false;

        Json root;
        try {
            root = Json::parse(text.begin(), text.end());
        } catch (const Json::parse_error& e) {
            if (error) {
                // Drop the library's "[json.exception.parse_error.101] " tag; keep the position.
                std::string what = e.what();
                const size_t tagEnd = what.find("] ");
                *error = "bad JSON: " + (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2));
            }
            return false;
        }

        if (!root.is_object()) {
            if (error) *error = "top level is " + std::string(root.type_name()) + ", not an object";
            return false;
        }
        const auto version = root.find("version");
        if (version == root.end() || !version->is_number_integer() || version->get<int64_t>() != 1) {
            if (error)
                *error = version == root.end() ? "no \"version\"" : "unsupported version " + version->dump();
            return false;
        }
        const auto values = root.find("values");
        if (values == root.end() || !values->is_object()) {
            if (error) *error = "\"values\" is missing or not an object";
            return false;
        }
        ValueMap parsed;
        for (const auto& [key, entry] : values->items()) {
            Value value;
            if (!ValueFromJson(key, entry, &value, error)) return false;
            parsed.insert_or_assign(key, std::move(value));
        }
        if (out) *out = std::move(parsed);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = std::string("could not be parsed: ") + e.what();
        return false;
    } catch (...) {
        if (error) *error = "could not be parsed";
        return false;
    }
}

// The double that prints as the shortest decimal naming f (0.1f is written as 0.1,
// not 0.10000000149011612), provided it reads back as exactly f; else f itself.
double FloatForJson(float f) {
#if !defined(__cpp_lib_to_chars)
    // The browser build's C++ library has no floating-point to_chars: the fewest
    // significant digits (at most 9 name every float) that read back as f.
    for (int digits = 1; digits <= 9; ++digits) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
        const double shortest = std::strtod(text, nullptr);
        if (static_cast<float>(shortest) == f) return shortest;
    }
    return static_cast<double>(f);
#else
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    if (ec == std::errc()) {
        double shortest = 0;
        const auto parsed = std::from_chars(buffer, end, shortest);
        if (parsed.ec == std::errc() && static_cast<float>(shortest) == f) return shortest;
    }
    return static_cast<double>(f);
#endif
}

// Throws nlohmann's type_error for invalid UTF-8, like the writer would.
std::string Serialize(const ValueMap& values) {
    Json entries = Json::object();
    for (const auto& [key, value] : values) {
        Json entry = Json::object();
        if (const int* i = std::get_if<int>(&value)) entry["int"] = *i;
        else if (const float* f = std::get_if<float>(&value)) entry["float"] = FloatForJson(*f);
        else entry["string"] = std::get<std::string>(value);
        entries[key] = std::move(entry);
    }
    Json root = Json::object();
    root["version"] = 1;
    root["values"] = std::move(entries);
    return root.dump(1, '\t') + "\n";
}

bool IsValidUtf8(std::string_view text) {
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// 16 hex digits from the system's random source (the clock and the process id if it has none).
std::string RandomSuffix() {
    uint64_t bits = 0;
#ifdef __EMSCRIPTEN__
    // The browser's random source (crypto.getRandomValues) through getentropy.
    if (::getentropy(&bits, sizeof bits) != 0) {
#else
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
#endif
        static uint64_t counter = 0;
        bits = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (static_cast<uint64_t>(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15ull);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

// Writes content to folder/settings.json atomically. On failure returns the step
// and the system's reason in *error.
bool WriteFileAtomically(const fs::path& folder, const std::string& content, std::string* error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        *error = "cannot create the folder " + Quoted(folder) + ": " + ec.message();
        return false;
    }
    const fs::path target = folder / fileName;
    // A fresh file under a name nobody can guess: O_EXCL fails on anything already
    // there (a planted symlink included, which O_NOFOLLOW refuses to follow), so the
    // write never lands outside the file it made.
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = folder / (tempPrefix + RandomSuffix());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        *error = "cannot create " + Quoted(temp) + ": " + ErrnoText(errno);
        return false;
    }
    // Raw fd writes have no user-space buffer, so fsync alone makes the bytes durable.
    bool ok = WriteAll(fd, content);
    if (!ok) *error = "cannot write " + Quoted(temp) + ": " + ErrnoText(errno);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        *error = "cannot fsync " + Quoted(temp) + ": " + ErrnoText(errno);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        *error = "cannot close " + Quoted(temp) + ": " + ErrnoText(errno);
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        *error = "cannot rename " + Quoted(temp) + " to " + Quoted(target) + ": " + ErrnoText(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        *error = "cannot open the folder " + Quoted(folder) + " to fsync it: " + ErrnoText(errno);
        return false;
    }
    const bool dirSynced = ::fsync(dirFd) == 0 || errno == EINVAL;  // EINVAL: not supported here
    const int syncErrno = errno;
    ::close(dirFd);
    if (!dirSynced) {
        *error = "cannot fsync the folder " + Quoted(folder) + ": " + ErrnoText(syncErrno);
        return false;
    }
    return true;
}

enum class ReadStatus { Missing, Unreadable, TooLarge, Read };

// Reads folder's settings file into *text, never more than maxFileBytes + 1 bytes
// even if the file grows meanwhile. On Unreadable or TooLarge, *error says why.
ReadStatus ReadBounded(const fs::path& path, std::string* text, std::string* error) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return ReadStatus::Missing;
    // The game's one reader: a FIFO or a device in the file's place is refused, never waited on.
    FileReader::File file;
    if (!file.Open(path, error)) {
        if (!fs::exists(path, ec)) return ReadStatus::Missing;
        if (!fs::is_regular_file(path, ec)) *error = "is not a regular file";
        return ReadStatus::Unreadable;
    }
    if (file.size() > StoredSettings::maxFileBytes) {
        *error = "file is " + std::to_string(file.size()) + " bytes, larger than the 1 MiB limit";
        return ReadStatus::TooLarge;
    }
    if (!file.ReadAt(0, StoredSettings::maxFileBytes + 1, *text, error)) return ReadStatus::Unreadable;
    return ReadStatus::Read;  // ParseText rejects it if it grew past the limit
}

// unreadable: the file could not be read at all (rather than read but rejected).
void MoveAside(const fs::path& folder, const std::string& reason, bool unreadable) {
    const fs::path path = folder / fileName;
    const std::string problem = unreadable ? " is unreadable (" : " is corrupt (";
    std::error_code ec;
    for (int n = 1; n <= 10000; ++n) {
        const fs::path aside = folder / (corruptPrefix + std::to_string(n));
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(path, aside, ec);
        if (ec) break;
        Log::Warning("settings file " + Quoted(path) + problem + reason + "); moved it to " +
                     Quoted(aside) + " and starting with default settings");
        return;
    }
    Log::Warning("settings file " + Quoted(path) + problem + reason +
                 "); could not move it aside (" + (ec ? ec.message() : std::string("no free name")) +
                 "); starting with default settings");
}

void RemoveLeftoverTempFiles(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(tempPrefix, 0) == 0) {
            std::error_code removeError;
            fs::remove(it->path(), removeError);
        }
    }
}

// Writes content (the serialized store) after a change. Memory-only stores just
// keep the change.
void Save(const std::string& content) {
    Store& store = TheStore();
    if (store.folder.empty()) return;
    std::string error;
    if (WriteFileAtomically(store.folder, content, &error)) {
        store.unsaved = false;
    } else {
        store.unsaved = true;
        Log::Error("could not save settings to " + Quoted(store.folder / fileName) + ": " + error +
                   "; the change is kept for this session only");
    }
}

void Save() {
    try {
        Save(Serialize(TheStore().values));
    } catch (const std::exception& e) {
        // Set validates its input, so this means a bug; keep running regardless.
        TheStore().unsaved = true;
        Log::Error("could not save settings to " + Quoted(StoredSettings::FilePath()) + ": " + e.what());
    }
}

// Equal as stored: floats compare by bits, so 0 replaces -0.
bool SameValue(const Value& a, const Value& b) {
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    if (fa && fb) return std::memcmp(fa, fb, sizeof(float)) == 0;
    return a == b;
}

void Set(std::string_view key, Value value) {
    Store& store = TheStore();
    if (!IsValidUtf8(key)) {
        Log::Error("settings: refused a key that is not valid UTF-8");
        return;
    }
    if (const std::string* s = std::get_if<std::string>(&value); s && !IsValidUtf8(*s)) {
        Log::Error("settings: refused a string for \"" + std::string(key) + "\" that is not valid UTF-8");
        return;
    }
    auto it = store.values.find(key);
    if (it != store.values.end() && SameValue(it->second, value) && !store.unsaved) return;

    std::optional<Value> previous;
    if (it == store.values.end()) {
        it = store.values.emplace(std::string(key), std::move(value)).first;
    } else {
        previous = std::move(it->second);
        it->second = std::move(value);
    }
    // Refuse a change that would make a file Open rejects as too large.
    std::string content = Serialize(store.values);
    if (content.size() > StoredSettings::maxFileBytes) {
        if (previous) it->second = std::move(*previous);
        else store.values.erase(it);
        Log::Error("settings: refused to set \"" + std::string(key) +
                   "\": the settings would be larger than the 1 MiB limit");
        return;
    }
    Save(content);
}

}  // namespace

bool StoredSettings::HasKey(std::string_view key) {
    const ValueMap& values = TheStore().values;
    return values.find(key) != values.end();
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) {
    const ValueMap& values = TheStore().values;
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const int* i = std::get_if<int>(&it->second);
    return i ? *i : defaultValue;
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) {
    const ValueMap& values = TheStore().values;
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return defaultValue;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) {
    const ValueMap& values = TheStore().values;
    const auto it = values.find(key);
    if (it == values.end()) return std::string(defaultValue);
    const std::string* s = std::get_if<std::string>(&it->second);
    return s ? *s : std::string(defaultValue);
}

void StoredSettings::SetInt(std::string_view key, int value) { Set(key, value); }

void StoredSettings::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("settings: refused to set \"" + std::string(key) + "\" to a float that is not finite");
        return;
    }
    Set(key, value);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void StoredSettings::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    const auto it = store.values.find(key);
    if (it == store.values.end() && !store.unsaved) return;
    if (it != store.values.end()) store.values.erase(it);
    Save();
}

void StoredSettings::DeleteAll() {
    Store& store = TheStore();
    if (store.values.empty() && !store.unsaved) return;
    store.values.clear();
    Save();
}

void StoredSettings::Open(const std::filesystem::path& folder) {
    Close();
    Store& store = TheStore();
    store.folder = folder.empty() ? fs::path(".") : folder;

    std::error_code ec;
    fs::create_directories(store.folder, ec);
    if (ec)
        Log::Error("settings: cannot create the folder " + Quoted(store.folder) + ": " + ec.message() +
                   "; changes will not be saved");
    RemoveLeftoverTempFiles(store.folder);

    std::string text, error;
    const ReadStatus status = ReadBounded(store.folder / fileName, &text, &error);
    if (status == ReadStatus::Missing) return;  // first run: defaults
    ValueMap loaded;
    if (status == ReadStatus::Read && ParseText(text, &loaded, &error)) {
        store.values = std::move(loaded);
        return;
    }
    MoveAside(store.folder, error, status == ReadStatus::Unreadable);
}

std::filesystem::path StoredSettings::DefaultFolder() {
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? std::string(v) : std::string();
    };
    if (const std::string dir = env("PLAYHOUSE_DATA_DIR"); !dir.empty()) return fs::path(dir);
    if (const fs::path xdg = env("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "playhouse";
    std::string home = env("HOME");
    if (home.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) home = entry->pw_dir;
    }
    if (home.empty()) return fs::path("playhouse");
    return fs::path(home) / ".local" / "share" / "playhouse";
}

void StoredSettings::Close() {
    Store& store = TheStore();
    store.folder.clear();
    store.values.clear();
    store.unsaved = false;
}

std::filesystem::path StoredSettings::FilePath() {
    const Store& store = TheStore();
    return store.folder.empty() ? fs::path() : store.folder / fileName;
}

bool StoredSettings::ParseForTest(std::string_view text, std::string* error) noexcept {
    return ParseText(text, nullptr, error);
}

void StoredSettings::ResetForTests() { Close(); }

}  // namespace engine
