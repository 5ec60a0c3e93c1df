// The game's persistent preferences: ints, floats and strings under string keys,
// in one process-wide store. Game thread only.
//
// Until Open is called the store lives in memory only (Set works, nothing is
// written). After Open(folder) it is backed by folder/"settings.json":
//   {"version":1,"values":{"volume":{"float":0.5},"name":{"string":"Mia"},"level":{"int":3}}}
// Every Set/Delete that changes something rewrites the whole file atomically
// (temporary file "settings.json.tmp-<pid>" in the same folder, fsync, rename over
// the real file, fsync the folder), so after a crash or power cut the file holds
// either the state before or after the last change, never a mix. If a write fails
// the error is logged with the path, the in-memory value is kept, and the next
// change tries again; the game keeps running.
//
// On Open a file that cannot be read or parsed, is larger than 1 MiB, nests deeper
// than 32 levels, or does not have the shape above (including a value of the wrong
// kind, or an int outside 32 bits) is renamed to "settings.json.corrupt-<N>" (the
// first N >= 1 not taken), reported with Log::Warning, and the store starts empty.
// Leftover temporary files from a crashed writer are deleted by Open.
//
// Types: a key holds one kind at a time; setting another kind replaces it. Reading a
// key with the wrong getter returns the default, with one exception: GetFloat on an
// int key returns the int converted to float.
//
// Keys and string values must be valid UTF-8, floats must be finite, and the whole
// file must stay within 1 MiB; a Set that breaks one of these is refused with
// Log::Error and changes nothing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class StoredSettings {
public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Backs the store with folder/"settings.json" (the folder is created if missing)
    // and loads it, replacing whatever the store held. Never fails: problems are
    // logged and the store starts empty.
    static void Open(const std::filesystem::path& folder);
    // $PLAYHOUSE_DATA_DIR if set; else $XDG_DATA_HOME/playhouse if that is an
    // absolute path; else $HOME/.local/share/playhouse (HOME from the password
    // database if unset); else "playhouse" in the current folder.
    static std::filesystem::path DefaultFolder();
    // Detaches from the file and empties the store (back to memory only). Nothing
    // is lost: every change was already written when it was made.
    static void Close();
    // The backing file, or an empty path while the store is memory only.
    static std::filesystem::path FilePath();

    // Parses file content exactly as Open does, without touching the store.
    // Returns false with a reason in *error (if given) for anything Open would call
    // corrupt. Never throws; for tests and fuzzing.
    static bool ParseForTest(std::string_view text, std::string* error = nullptr) noexcept;

    // Closes and clears everything, so a test starts from a fresh, memory-only store.
    static void ResetForTests();

    static constexpr size_t maxFileBytes = 1024 * 1024;
    static constexpr int maxNesting = 32;
};

}  // namespace engine
