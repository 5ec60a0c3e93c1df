// Game log. Every message goes through Log::Write, which hands it to the innermost
// live LogCapture if there is one, and otherwise prints it to stderr as
// "[info] text", "[warning] text" or "[error] text" (one line per message).
//
// Single-threaded: call from the game thread. Write takes no locks and prints with
// one writev(2), so it is also safe to call in a child process right after fork().
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // "info", "warning" or "error".
    static const char* LevelName(LogLevel level);
};

// Records log lines instead of printing them, for as long as it is alive (tests).
// Captures nest: only the innermost live one receives. With the environment
// variable PLAYHOUSE_LOG_ECHO set to a non-empty value the lines are printed as
// well. Not copyable or movable: it registers its own address.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True if any recorded line's text contains substring.
    bool Contains(std::string_view substring) const;
    size_t Count(LogLevel level) const;
    void Clear() { lines.clear(); }

    std::vector<LogLine> lines;

private:
    friend class Log;
    LogCapture* outer = nullptr;
    bool echo = false;
};

}  // namespace engine
