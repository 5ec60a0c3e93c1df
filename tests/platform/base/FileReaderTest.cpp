// The one reader every file of the game goes through: regular files only, bounded.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/base/FileReader.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Tests within one process share the name, so each starts by wiping it, which also
        // clears what a crashed run left behind.
        dir = fs::temp_directory_path() / ("playhouse_reader_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Write(const std::string& name, const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out. Binary mode writes the text byte for byte.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    fs::path dir;
};

TEST_F(FileReaderTest, HelloWorld) {
    std::string text, error;
    ASSERT_TRUE(FileReader::Read(Write("a.txt", "hello"), 100, text, &error)) << error;
    EXPECT_EQ(text, "hello");
}

TEST_F(FileReaderTest, WhatIsNotARegularFileOrIsTooLargeIsRefusedAtOnce) {
    // No process opens the other end of this pipe, so an ordinary blocking open for reading would
    // hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    // One byte over the limit of 1000 passed below, the smallest size that must be refused.
    Write("big", std::string(1001, 'x'));
    struct Case {
        fs::path path;
        const char* why;
    } cases[] = {
        {dir / "pipe", "cannot be read (a pipe, not a regular file)"},        // never waits for a writer
        {dir / "folder", "cannot be read (a folder, not a regular file)"},
        {dir / "zero", "cannot be read (a device, not a regular file)"},      // never reads forever
        {"/dev/zero", "cannot be read (a device, not a regular file)"},
        {dir / "missing", "cannot be read (no such file)"},
        {dir / "dangling", "cannot be read (no such file)"},
        {dir / "big", "1001 bytes is more than the 1000 bytes such a file may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // The old content is there to show that a failed read empties the output.
        std::string text = "stale", error;
        EXPECT_FALSE(FileReader::Read(c.path, 1000, text, &error, "shown-name"));
        EXPECT_EQ(error, std::string("shown-name: ") + c.why);
        EXPECT_TRUE(text.empty());
    }
}

TEST_F(FileReaderTest, JsonThatTheParserCannotHoldGivesAMessageNotAnException) {
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {R"({"length": 1e999})", "f.json: bad JSON: number overflow parsing '1e999'"},
        {R"({"length": -1e999})", "f.json: bad JSON: number overflow parsing '-1e999'"},
        {std::string(300, '[') + std::string(300, ']'), "f.json: JSON nested deeper than 256 levels (line 1, column 257)"},
        {"{\n  \"a\": [1,\n", "f.json: bad JSON at line 3, column 1"},
        {R"({"a": "\ud800"})", "f.json: bad JSON at line 1"},
        {"", "f.json: bad JSON at line 1, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        // Starts as a number, so that the null check below proves a failed parse resets it.
        nlohmann::json out = 1;
        std::string error;
        EXPECT_FALSE(FileReader::ParseJson(c.text, "f.json", out, &error));
        // Compares only the start of the message, since the parser's own detail may follow.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_TRUE(out.is_null());
    }
    // Brackets inside strings do not count as nesting.
    nlohmann::json out;
    std::string error;
    // The 1000 brackets would be far over the 256 levels if counted. The escaped quote after them
    // must not end the string.
    EXPECT_TRUE(FileReader::ParseJson("{\"a\": \"" + std::string(1000, '[') + "\\\"\"}", "f.json", out, &error)) << error;
}

TEST_F(FileReaderTest, AFileOpenedOnceReadsByOffset) {
    FileReader::File f;
    std::string error, part;
    ASSERT_TRUE(f.Open(Write("b.bin", "0123456789"), &error)) << error;
    EXPECT_EQ(f.size(), 10u);
    // Asks for 100 bytes where only 3 are left after offset 7. The short read succeeds and returns
    // those 3.
    ASSERT_TRUE(f.ReadAt(7, 100, part, &error));
    EXPECT_EQ(part, "789");
}

}  // namespace
