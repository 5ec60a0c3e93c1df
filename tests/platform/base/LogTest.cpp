/*
 * Checks where log lines go: to stderr with a level tag by default, or into the innermost live
 * LogCapture. Printed output is observed by pointing the process's stderr at a temporary file and
 * reading that back, so the real sink is exercised. Captures nest as a stack shared by the
 * process, and the last tests end them in order and out of order. An environment variable makes
 * captured lines print as well.
 */
#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sends file descriptor 2 to a temporary file until Take() (or destruction).
class StderrRedirect {
public:
    StderrRedirect() {
        // Pushes out text buffered earlier, so that it reaches the old stderr and not the file.
        std::fflush(stderr);
        file = std::tmpfile();
        // Keeps a second descriptor for the real stderr, since descriptor 2 is about to be
        // replaced.
        saved = ::dup(STDERR_FILENO);
        ::dup2(::fileno(file), STDERR_FILENO);
    }
    // Restores before closing, so that a test which never called Take() still gets its stderr
    // back.
    ~StderrRedirect() {
        Restore();
        std::fclose(file);
    }
    // Ends the redirection before reading, so one object serves for one Take().
    std::string Take() {
        Restore();
        std::string text;
        // Descriptor 2 shared its file offset with this file, so after the writes the position is
        // at the end.
        std::rewind(file);
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
        return text;
    }

private:
    void Restore() {
        // A value of -1 means already restored, which makes the destructor's call after Take() do
        // nothing.
        if (saved < 0) return;
        // Must come before the switch back, or text still buffered would land on the real stderr.
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        saved = -1;
    }
    std::FILE* file = nullptr;
    int saved = -1;
};


TEST(LogTest, DefaultSinkPrintsOneTaggedLinePerMessage) {
    struct Case {
        LogLevel level;
        std::string text;
        std::string printed;
    };
    // The empty message still prints its tag, and the one of 100000 characters shows that no
    // fixed-size buffer cuts a line.
    const Case cases[] = {
        {LogLevel::Info, "hello", "[info] hello\n"},
        {LogLevel::Warning, "careful", "[warning] careful\n"},
        {LogLevel::Error, "broken", "[error] broken\n"},
        {LogLevel::Info, "", "[info] \n"},
        {LogLevel::Error, std::string(100000, 'x'), "[error] " + std::string(100000, 'x') + "\n"},
    };
    for (const Case& c : cases) {
        StderrRedirect redirect;
        Log::Write(c.level, c.text);
        EXPECT_EQ(redirect.Take(), c.printed);
    }

    StderrRedirect redirect;
    Log::Info("a");
    Log::Warning(std::string("b"));
    Log::Error("c");
    EXPECT_EQ(redirect.Take(), "[info] a\n[warning] b\n[error] c\n");
}

TEST(LogTest, CaptureRecordsLinesInsteadOfPrinting) {
    // Unsets the variable. If the caller's environment had it set, the captured lines would be
    // printed too and the final comparison would fail.
    ScopedEnv noEcho("PLAYHOUSE_LOG_ECHO", nullptr);
    StderrRedirect redirect;
    {
        LogCapture capture;
        Log::Info("first line");
        Log::Warning("second line");
        Log::Warning("third");
        ASSERT_EQ(capture.lines.size(), 3u);
        EXPECT_EQ(capture.lines[1].level, LogLevel::Warning);
        EXPECT_EQ(capture.lines[1].text, "second line");
        EXPECT_TRUE(capture.Contains("cond li"));
        EXPECT_FALSE(capture.Contains("fourth"));
        EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
        capture.Clear();
        EXPECT_TRUE(capture.lines.empty());
        EXPECT_FALSE(capture.Contains("first"));
    }
    Log::Info("after");
    // An exact match, so it also proves that the three captured lines printed nothing.
    EXPECT_EQ(redirect.Take(), "[info] after\n");
}

TEST(LogTest, EchoVariablePrintsCapturedLinesToo) {
    struct Case {
        const char* value;
        bool printed;
    };
    // An empty value counts as unset; other text such as "yes" turns the echo on.
    const Case cases[] = {{"1", true}, {"yes", true}, {"", false}, {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        ScopedEnv echo("PLAYHOUSE_LOG_ECHO", c.value);
        StderrRedirect redirect;
        LogCapture capture;
        Log::Error("boom");
        EXPECT_EQ(redirect.Take(), c.printed ? "[error] boom\n" : "");
        EXPECT_TRUE(capture.Contains("boom"));
    }
}

TEST(LogTest, InnermostCaptureReceives) {
    LogCapture outer;
    Log::Info("to outer");
    {
        LogCapture inner;
        Log::Info("to inner");
        EXPECT_TRUE(inner.Contains("to inner"));
        EXPECT_FALSE(inner.Contains("to outer"));
    }
    Log::Info("outer again");
    EXPECT_TRUE(outer.Contains("to outer"));
    EXPECT_FALSE(outer.Contains("to inner"));
    EXPECT_TRUE(outer.Contains("outer again"));
}

TEST(LogTest, CaptureEndingOutOfOrderKeepsTheOthersWorking) {
    LogCapture base;
    auto middle = std::make_unique<LogCapture>();
    auto top = std::make_unique<LogCapture>();
    // Ending the middle capture must neither cut off top, which still receives "one", nor leave
    // top returning to a destroyed capture when it ends. "two" then has to reach base.
    middle.reset();  // not the innermost
    Log::Info("one");
    EXPECT_TRUE(top->Contains("one"));
    top.reset();
    Log::Info("two");
    EXPECT_TRUE(base.Contains("two"));
    EXPECT_FALSE(base.Contains("one"));
}

}  // namespace
}  // namespace engine
