/*
 * Routes each message into the newest live LogCapture or to stderr. Live captures form a linked
 * stack: innermost is its head, and each capture's outer points to the one below. Write looks only
 * at the head, so an outer capture gets no lines while an inner one lives.
 */
#include "platform/base/Log.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

LogCapture* innermost = nullptr;

// Prints one line to stderr with a single writev; no stdio, no locks, no allocation.
void PrintLine(LogLevel level, std::string_view text) {
    // The longest prefix, "[warning] ", takes 10 bytes; a longer level name has to fit here too.
    char prefix[16];
    const char* name = Log::LevelName(level);
    size_t prefixLength = 0;
    prefix[prefixLength++] = '[';
    for (const char* c = name; *c != '\0'; ++c) prefix[prefixLength++] = *c;
    prefix[prefixLength++] = ']';
    prefix[prefixLength++] = ' ';

    iovec parts[3];
    parts[0] = {prefix, prefixLength};
    parts[1] = {const_cast<char*>(text.data()), text.size()};
    parts[2] = {const_cast<char*>("\n"), 1};
    iovec* next = parts;
    int remaining = 3;
    while (remaining > 0) {
        ssize_t written = writev(STDERR_FILENO, next, remaining);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;  // nowhere left to report it
        }
        size_t done = static_cast<size_t>(written);
        // writev may stop partway. For "[info] hi" the parts hold 7, 2 and 1 bytes; if 8 were
        // written, the prefix is dropped, done becomes 1, and the next call starts at "i".
        while (remaining > 0 && done >= next->iov_len) {
            done -= next->iov_len;
            ++next;
            --remaining;
        }
        if (remaining > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + done;
            next->iov_len -= done;
        }
    }
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "error";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (LogCapture* capture = innermost) {
        capture->lines.push_back(LogLine{level, std::string(text)});
        if (!capture->echo) return;
    }
    PrintLine(level, text);
}

// The environment is read once per capture, so changing the variable later affects only captures
// made afterwards.
LogCapture::LogCapture() : outer(innermost) {
    const char* echoValue = std::getenv("PLAYHOUSE_LOG_ECHO");
    echo = echoValue != nullptr && echoValue[0] != '\0';
    innermost = this;
}

LogCapture::~LogCapture() {
    // Normally the innermost one ends first; unlink from the middle if not.
    for (LogCapture** link = &innermost; *link != nullptr; link = &(*link)->outer) {
        if (*link == this) {
            *link = outer;
            break;
        }
    }
}

// Searches the message text only, not the "[error] " prefix. An empty substring matches as soon as
// one line exists.
bool LogCapture::Contains(std::string_view substring) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& line) { return line.text.find(substring) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) { return line.level == level; }));
}

}  // namespace engine
