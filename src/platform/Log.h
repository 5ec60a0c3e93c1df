// Logging: information, warning, error. (Placeholder until the logging work lands.)
#pragma once
#include <cstdio>
#include <string_view>
namespace engine {
enum class LogLevel { Info, Warning, Error };
class Log {
public:
    // Writes one line to stderr, with a newline added here, so callers pass text without one.
    static void Write(LogLevel level, std::string_view text) {
        const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
        // A string_view need not end in a null character, so the length goes along as the
        // precision, which printf takes as an int.
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    static void Info(std::string_view t) { Write(LogLevel::Info, t); }
    static void Warning(std::string_view t) { Write(LogLevel::Warning, t); }
    static void Error(std::string_view t) { Write(LogLevel::Error, t); }
};
}  // namespace engine
