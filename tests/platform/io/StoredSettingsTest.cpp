/*
 * Tests a static store of ints, floats and strings that keeps its values in one settings.json.
 * Open loads the file of a folder, a Set writes its change without waiting for Close, and Close
 * empties the store, so many tests write, close, open again and read back to see what reached the
 * disk. Because the store is shared by the whole process, the fixture resets it around each of its
 * tests. Other tests feed it damaged files, refused values and unwritable folders, and one kills a
 * writing child process to check that the file stays whole.
 */
#include "platform/io/StoredSettings.h"

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Random.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode, so contents can be compared byte for byte. A file that cannot be opened
// gives an empty string, which the parser refuses, so a parse of the result also shows that the
// file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Directory iteration has no defined order, so the names are sorted to make them comparable with a
// fixed list. A missing folder throws.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets a fresh memory-only store and its own folder under a mkdtemp dir.
class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is static and would otherwise bring in values and an open folder from the test
        // before.
        StoredSettings::ResetForTests();
        const char* tmp = std::getenv("TMPDIR");
        // An unset and an empty TMPDIR both fall back to /tmp.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/playhouse-settings-XXXXXX";
        // mkdtemp replaces the X characters inside the buffer it is given, so afterwards pattern
        // holds the real folder name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        root = pattern;
        // Only named here, not created: some tests rely on Open to make it, others put a file in
        // its place.
        folder = root / "data";
    }
    void TearDown() override {
        StoredSettings::ResetForTests();
        std::error_code ec;
        // A test may leave a folder without write permission, whose entries could not be deleted,
        // so the owner's rights are added back before the removal.
        for (const auto& entry : fs::recursive_directory_iterator(root, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }
    fs::path SettingsFile() const { return folder / "settings.json"; }

    fs::path root;
    fs::path folder;
};

TEST_F(StoredSettingsTest, EachKindSurvivesCloseAndOpen) {
    StoredSettings::Open(folder);
    EXPECT_EQ(StoredSettings::FilePath(), SettingsFile());

    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    // Covers the edges of the type: 0.1f has no exact binary form, FLT_TRUE_MIN is the smallest
    // denormal, and 16777217 is one above 2^24 and rounds to 16777216 as soon as it becomes a
    // float.
    const float floats[] = {0.5f, 0.1f, -3.25f, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, -0.0f, 16777217.0f};
    // The string with a NUL inside needs its length of 10 spelled out (3 + 1 + 6), because the
    // constructor without a length would stop at the NUL.
    const std::string strings[] = {"", "plain", "héllo wörld ✓", "quote \" backslash \\ tab \t newline \n",
                                   std::string("nul\0inside", 10), std::string(50000, 'z')};
    for (size_t i = 0; i < std::size(ints); ++i) StoredSettings::SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) StoredSettings::SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(strings); ++i) StoredSettings::SetString("string" + std::to_string(i), strings[i]);
    StoredSettings::SetInt("", 77);  // the empty key is a key like any other
    StoredSettings::SetInt("ключ", 78);

    StoredSettings::Close();
    // Close has emptied the store, so the values read further down must come from the file.
    EXPECT_FALSE(StoredSettings::HasKey("int0"));
    EXPECT_EQ(StoredSettings::FilePath(), fs::path());

    LogCapture capture;
    StoredSettings::Open(folder);
    // The text after << is evaluated only when the check fails, that is when there is a line, so
    // front() is not called on an empty list.
    EXPECT_TRUE(capture.lines.empty()) << capture.lines.front().text;
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(StoredSettings::GetInt("int" + std::to_string(i)), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        const float read = StoredSettings::GetFloat("float" + std::to_string(i), 123.f);
        // Compares the bits, since == would let 0.0f pass for -0.0f.
        EXPECT_EQ(std::memcmp(&read, &floats[i], sizeof read), 0) << floats[i] << " came back as " << read;
    }
    // EXPECT_TRUE around == keeps the string of 50000 characters out of a failure message.
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_TRUE(StoredSettings::GetString("string" + std::to_string(i), "default") == strings[i]) << "string " << i;
    EXPECT_EQ(StoredSettings::GetInt(""), 77);
    EXPECT_EQ(StoredSettings::GetInt("ключ"), 78);
}

TEST_F(StoredSettingsTest, FileHasTheDocumentedShape) {
    StoredSettings::Open(folder);
    StoredSettings::SetInt("level", 5);
    StoredSettings::SetFloat("volume", 0.5f);
    StoredSettings::SetString("name", "x");
    StoredSettings::SetFloat("tenth", 0.1f);
    // Comparing parsed JSON leaves spacing and key order free but not the numbers: 0.1f widened to
    // a double is 0.10000000149..., so "tenth" matches only if the file holds the short form 0.1.
    const nlohmann::json expected = nlohmann::json::parse(R"({"version":1,"values":{
        "level":{"int":5},"volume":{"float":0.5},"name":{"string":"x"},"tenth":{"float":0.1}}})");
    // Read without a Close, so the Set calls alone must have written the file.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(SettingsFile())), expected);
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{"settings.json"});  // no temp file left behind
}

TEST_F(StoredSettingsTest, WrongGetterReturnsTheDefault) {
    StoredSettings::SetInt("i", 3);
    StoredSettings::SetFloat("f", 2.5f);
    StoredSettings::SetString("s", "text");

    // The defaults passed here differ both from the stored values and from the built-in default of
    // 0, so a result tells where it came from.
    EXPECT_EQ(StoredSettings::GetInt("f", -1), -1);
    EXPECT_EQ(StoredSettings::GetInt("s", -1), -1);
    EXPECT_EQ(StoredSettings::GetInt("missing", -1), -1);
    EXPECT_EQ(StoredSettings::GetFloat("s", -1.f), -1.f);
    EXPECT_EQ(StoredSettings::GetFloat("missing", -1.f), -1.f);
    EXPECT_EQ(StoredSettings::GetString("i", "dflt"), "dflt");
    EXPECT_EQ(StoredSettings::GetString("f", "dflt"), "dflt");
    EXPECT_EQ(StoredSettings::GetString("missing", "dflt"), "dflt");
    // The one conversion: an int read as a float.
    EXPECT_EQ(StoredSettings::GetFloat("i", -1.f), 3.f);
    // Defaults of the default arguments.
    EXPECT_EQ(StoredSettings::GetInt("missing"), 0);
    EXPECT_EQ(StoredSettings::GetFloat("missing"), 0.f);
    EXPECT_EQ(StoredSettings::GetString("missing"), "");
}

TEST_F(StoredSettingsTest, ZeroReplacesNegativeZero) {
    StoredSettings::Open(folder);
    StoredSettings::SetFloat("f", -0.0f);
    // The two zeros compare equal with ==, so a store that skipped "unchanged" values that way
    // would keep the old sign in the file.
    StoredSettings::SetFloat("f", 0.0f);
    StoredSettings::Close();
    StoredSettings::Open(folder);
    // The default of -1 has its sign bit set, so a missing key fails this check as well.
    EXPECT_FALSE(std::signbit(StoredSettings::GetFloat("f", -1.f)));
}

TEST_F(StoredSettingsTest, SettingAnotherKindReplacesTheKey) {
    StoredSettings::Open(folder);
    StoredSettings::SetInt("k", 3);
    StoredSettings::SetString("k", "now a string");
    StoredSettings::Close();
    StoredSettings::Open(folder);
    // A key holds one kind at a time: after the string, the int 3 is gone from the file too and
    // the getter falls back to its default.
    EXPECT_EQ(StoredSettings::GetInt("k", -1), -1);
    EXPECT_EQ(StoredSettings::GetString("k"), "now a string");
}

TEST_F(StoredSettingsTest, DeletesAreSaved) {
    StoredSettings::Open(folder);
    StoredSettings::SetInt("a", 1);
    StoredSettings::SetInt("b", 2);
    StoredSettings::SetInt("c", 3);
    StoredSettings::DeleteKey("b");
    // Deleting a key that was never set must do no harm to the others.
    StoredSettings::DeleteKey("never there");
    EXPECT_FALSE(StoredSettings::HasKey("b"));
    StoredSettings::Close();
    StoredSettings::Open(folder);
    EXPECT_TRUE(StoredSettings::HasKey("a"));
    EXPECT_FALSE(StoredSettings::HasKey("b"));
    EXPECT_EQ(StoredSettings::GetInt("b", -1), -1);
    EXPECT_EQ(StoredSettings::GetInt("c"), 3);

    StoredSettings::DeleteAll();
    EXPECT_FALSE(StoredSettings::HasKey("a"));
    StoredSettings::Close();
    StoredSettings::Open(folder);
    EXPECT_FALSE(StoredSettings::HasKey("a"));
    EXPECT_FALSE(StoredSettings::HasKey("c"));
    // An emptied store still leaves a complete document behind, not a missing or zero-length file.
    EXPECT_TRUE(StoredSettings::ParseForTest(ReadFile(SettingsFile())));
}

TEST_F(StoredSettingsTest, BeforeOpenTheStoreIsMemoryOnly) {
    StoredSettings::SetInt("a", 1);
    EXPECT_EQ(StoredSettings::GetInt("a"), 1);
    EXPECT_EQ(StoredSettings::FilePath(), fs::path());
    EXPECT_FALSE(fs::exists(folder));
    // Open loads the file, replacing what the store held.
    StoredSettings::Open(folder);
    // The value set before Open is dropped, not merged into what the folder holds.
    EXPECT_FALSE(StoredSettings::HasKey("a"));
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(StoredSettingsTest, CorruptFileIsMovedAsideAndDefaultsAreUsed) {
    struct Case {
        const char* name;
        std::string content;
        std::string reason;  // part of the warning
    };
    // The basis of two cases: cutting three characters removes its three closing braces, and
    // appending one brace leaves text after the end of the document.
    const std::string ok = R"({"version":1,"values":{"a":{"int":5}}})";
    // The cases go from text that is no JSON, through a wrong overall shape, to single bad values
    // and the limits. The two int cases lie one step outside the 32-bit range on either side, 40
    // brackets exceed the nesting limit of 32, and 1100000 characters exceed the 1048576 bytes of
    // 1 MiB.
    const Case cases[] = {
        {"not JSON", "hello there", "line 1, column 1"},
        {"empty", "", "empty"},
        {"truncated", ok.substr(0, ok.size() - 3), "unexpected end of input"},
        {"trailing garbage", ok + " }", "line 1"},
        {"invalid UTF-8", "{\"version\":1,\"values\":{\"a\":{\"string\":\"\xff\xfe\"}}}", "UTF-8"},
        {"array at top", "[1,2,3]", "array"},
        {"no version", R"({"values":{}})", "version"},
        {"other version", R"({"version":2,"values":{}})", "unsupported version 2"},
        {"version as string", R"({"version":"1","values":{}})", "version"},
        {"no values", R"({"version":1})", "\"values\""},
        {"values is an array", R"({"version":1,"values":[]})", "\"values\""},
        {"value not an object", R"({"version":1,"values":{"a":5}})", "value \"a\""},
        {"two kinds in one value", R"({"version":1,"values":{"a":{"int":5,"float":1.0}}})", "value \"a\""},
        {"unknown kind", R"({"version":1,"values":{"a":{"bool":true}}})", "unknown kind \"bool\""},
        {"int holding a string", R"({"version":1,"values":{"a":{"int":"5"}}})", "value \"a\""},
        {"int holding a fraction", R"({"version":1,"values":{"a":{"int":1.5}}})", "value \"a\""},
        {"int too large", R"({"version":1,"values":{"a":{"int":2147483648}}})", "outside 32 bits"},
        {"int too small", R"({"version":1,"values":{"a":{"int":-2147483649}}})", "outside 32 bits"},
        {"float holding a string", R"({"version":1,"values":{"a":{"float":"0.5"}}})", "value \"a\""},
        {"float out of range", R"({"version":1,"values":{"a":{"float":1e300}}})", "float range"},
        {"string holding a number", R"({"version":1,"values":{"a":{"string":5}}})", "value \"a\""},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 32"},
        {"deep nesting inside values",
         R"({"version":1,"values":{"a":)" + std::string(40, '[') + std::string(40, ']') + "}}", "nested deeper"},
        {"over 1 MiB", R"({"version":1,"values":{"a":{"string":")" + std::string(1100000, 'a') + "\"}}}", "larger than the 1 MiB limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredSettings::ResetForTests();
        // An empty folder for each case makes the moved file get the number 1 every time.
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteFile(SettingsFile(), c.content);

        {
            LogCapture capture;
            StoredSettings::Open(folder);
            // One warning has to tell the whole story: the file concerned, the name it was moved
            // to and the reason.
            ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
            const std::string& warning = capture.lines[0].text;
            EXPECT_NE(warning.find(SettingsFile().string()), std::string::npos) << warning;
            EXPECT_NE(warning.find((folder / "settings.json.corrupt-1").string()), std::string::npos) << warning;
            EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
            EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
        }
        EXPECT_FALSE(StoredSettings::HasKey("a"));
        // Open leaves no settings file behind after the move; the next change creates one.
        EXPECT_FALSE(fs::exists(SettingsFile()));
        EXPECT_EQ(ReadFile(folder / "settings.json.corrupt-1"), c.content);  // kept, byte for byte

        // The store has to remain usable after a bad file: the first change writes a valid one,
        // and the next Open neither warns again nor brings back the key from the damaged text.
        StoredSettings::SetInt("fresh", 1);
        EXPECT_TRUE(StoredSettings::ParseForTest(ReadFile(SettingsFile())));
        StoredSettings::Close();
        LogCapture quiet;
        StoredSettings::Open(folder);
        EXPECT_TRUE(quiet.lines.empty());
        EXPECT_EQ(StoredSettings::GetInt("fresh"), 1);
        EXPECT_FALSE(StoredSettings::HasKey("a"));
    }
}

TEST_F(StoredSettingsTest, MovingAsideNeverOverwritesAnEarlierCorruptFile) {
    fs::create_directories(folder);
    // Number 1 is taken beforehand, so the two bad files below must become 2 and 3 and leave this
    // one untouched.
    WriteFile(folder / "settings.json.corrupt-1", "older");
    const std::string contents[] = {"first bad", "second bad"};
    for (const std::string& content : contents) {
        WriteFile(SettingsFile(), content);
        LogCapture capture;
        StoredSettings::Open(folder);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    }
    EXPECT_EQ(ReadFile(folder / "settings.json.corrupt-1"), "older");
    EXPECT_EQ(ReadFile(folder / "settings.json.corrupt-2"), "first bad");
    EXPECT_EQ(ReadFile(folder / "settings.json.corrupt-3"), "second bad");
}

TEST_F(StoredSettingsTest, SettingsPathThatIsAFolderIsMovedAside) {
    // Makes a directory called settings.json, so there is something at the path that can be
    // neither read nor replaced as a plain file.
    fs::create_directories(SettingsFile());
    LogCapture capture;
    StoredSettings::Open(folder);
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains("is unreadable (is not a regular file)"));
    StoredSettings::SetInt("a", 1);
    // The write succeeds only because the folder no longer occupies the name.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(StoredSettings::ParseForTest(ReadFile(SettingsFile())));
}

TEST_F(StoredSettingsTest, LeftoverTempFilesAreIgnoredAndRemoved) {
    fs::create_directories(folder);
    WriteFile(SettingsFile(), R"({"version":1,"values":{"a":{"int":1}}})");
    // This leftover is a complete document with another value, so reading it by mistake would give
    // 2 instead of 1; the next one is cut off in the middle.
    WriteFile(folder / "settings.json.tmp-99999", R"({"version":1,"values":{"a":{"int":2}}})");
    WriteFile(folder / "settings.json.tmp-1", R"({"version":1,"val)");
    LogCapture capture;
    StoredSettings::Open(folder);
    EXPECT_TRUE(capture.lines.empty());
    EXPECT_EQ(StoredSettings::GetInt("a"), 1);
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{"settings.json"});
}

TEST_F(StoredSettingsTest, ParseAcceptsValidDocuments) {
    // Shows what the parser leaves open: spacing, the order of the members, unknown members at the
    // top, both ends of the int range and escaped characters in keys and values.
    const std::string valid[] = {
        R"({"version":1,"values":{}})",
        " \n\t{ \"values\" : { } , \"version\" : 1 }\n",
        R"({"version":1,"values":{"a":{"float":1}}})",  // an integer literal is a fine float
        R"({"version":1,"values":{"a":{"int":-2147483648},"b":{"int":2147483647}}})",
        R"({"version":1,"values":{"\u00e9":{"string":"\ud83d\ude00"}}})",
        R"({"version":1,"values":{}, "note":"members other than version and values are ignored"})",
        // Brackets inside strings are not nesting.
        R"({"version":1,"values":{"a":{"string":"\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{"}}})",
    };
    for (const std::string& text : valid) {
        std::string error;
        EXPECT_TRUE(StoredSettings::ParseForTest(text, &error)) << text << "\n" << error;
    }
}

// Mutated documents must be rejected with a reason or accepted, never crash
// (this runs under the sanitizers) and never throw.
TEST_F(StoredSettingsTest, ParseSurvivesMutatedInput) {
    // Holds all three kinds as well as escapes, so that edits can hit each branch of the format.
    const std::string seed =
        R"({"version":1,"values":{"a":{"int":5},"b":{"float":0.25},"c":{"string":"x\"y\\z\u00e9"}}})";
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    Random::Seed(99);
    // The array also contains the terminating NUL, which is why the pick below uses its size minus
    // one.
    const char interesting[] = "{}[]\":,\\0123456789eE+-.tfnu \xff\xc3";
    for (int round = 0; round < 5000; ++round) {
        std::string text = seed;
        const int edits = Random::Range(1, 6);
        // An edit can leave the text empty, and then there is no valid position for the next one,
        // so the loop stops early.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            // The upper bound of Range is taken as exclusive throughout: the position stays inside
            // the text, the switch gets 0 to 4 and a round makes 1 to 5 edits.
            const size_t at = static_cast<size_t>(Random::Range(0, static_cast<int>(text.size())));
            switch (Random::Range(0, 5)) {
                case 0: text[at] = static_cast<char>(Random::Range(0, 256)); break;
                case 1: text.insert(at, 1, interesting[Random::Range(0, sizeof interesting - 1)]); break;
                // The count may reach past the end, because erase, like substr below, stops at the
                // end of the string. Only the start has to be in range.
                case 2: text.erase(at, static_cast<size_t>(Random::Range(1, 8))); break;
                case 3: text.resize(at); break;
                case 4: text.insert(at, text.substr(at, static_cast<size_t>(Random::Range(1, 20)))); break;
            }
        }
        std::string error;
        if (!StoredSettings::ParseForTest(text, &error)) {
            EXPECT_FALSE(error.empty()) << text;
        }
    }
}

TEST_F(StoredSettingsTest, RefusedValuesChangeNothing) {
    StoredSettings::Open(folder);
    StoredSettings::SetFloat("f", 1.5f);
    StoredSettings::SetString("s", "before");
    // The reference for the cases: a refused change must leave the file exactly like this, not
    // just an equivalent one.
    const std::string fileBefore = ReadFile(SettingsFile());

    struct Case {
        const char* name;
        void (*set)();
    };
    // JSON has no number for NaN or infinity. The byte ff never occurs in UTF-8, and c3 announces
    // a second byte that does not follow. The last case is a legal string that makes the file too
    // large.
    const Case cases[] = {
        {"NaN", [] { StoredSettings::SetFloat("f", NAN); }},
        {"infinity", [] { StoredSettings::SetFloat("f", INFINITY); }},
        {"invalid UTF-8 value", [] { StoredSettings::SetString("s", "bad \xff"); }},
        {"invalid UTF-8 key", [] { StoredSettings::SetInt("bad \xc3", 1); }},
        {"over 1 MiB", [] { StoredSettings::SetString("s", std::string(1100000, 'q')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        c.set();
        // The refusal is reported once, and the values set before the loop must survive both in
        // memory and on disk.
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
        EXPECT_EQ(StoredSettings::GetFloat("f"), 1.5f);
        EXPECT_EQ(StoredSettings::GetString("s"), "before");
        EXPECT_FALSE(StoredSettings::HasKey("bad \xc3"));
        EXPECT_EQ(ReadFile(SettingsFile()), fileBefore);
    }
}

// Whatever Set accepts, Open must accept again: the two sides share one limit.
TEST_F(StoredSettingsTest, SizeLimitIsTheSameForWritingAndReading) {
    StoredSettings::Open(folder);
    {
        LogCapture capture;
        // Leaves 100 bytes for the JSON around the value, which is enough for this one key. Adding
        // "more" would bring the two strings alone to 100 bytes over the limit, so that change is
        // refused.
        StoredSettings::SetString("big", std::string(StoredSettings::maxFileBytes - 100, 'x'));
        EXPECT_TRUE(capture.lines.empty());
        StoredSettings::SetString("more", std::string(200, 'y'));
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
        EXPECT_FALSE(StoredSettings::HasKey("more"));
    }
    const std::string text = ReadFile(SettingsFile());
    // Also matters for the padding below, where the size is subtracted from an unsigned limit and
    // would wrap if the file were larger.
    EXPECT_LE(text.size(), StoredSettings::maxFileBytes);
    StoredSettings::Close();
    LogCapture capture;
    StoredSettings::Open(folder);
    EXPECT_TRUE(capture.lines.empty());
    EXPECT_EQ(StoredSettings::GetString("big").size(), StoredSettings::maxFileBytes - 100);

    // The pure parse applies the same limit to text of any origin.
    std::string padded = text;
    // Spaces before the last character do not change the meaning, so the text is still good JSON
    // but exactly one byte over the limit.
    padded.insert(padded.size() - 1, StoredSettings::maxFileBytes + 1 - text.size(), ' ');
    std::string error;
    EXPECT_FALSE(StoredSettings::ParseForTest(padded, &error));
    EXPECT_NE(error.find("1 MiB"), std::string::npos) << error;
    // Takes out one of the added spaces, which brings the text to exactly the limit. That size
    // must still be accepted.
    padded.erase(padded.size() - 2, 1);
    EXPECT_TRUE(StoredSettings::ParseForTest(padded, &error)) << error;
}

// Drops to an unprivileged user while alive when running as root, since root
// writes into read-only folders anyway.
class UnprivilegedScope {
public:
    UnprivilegedScope() {
        if (::geteuid() != 0) return;
        // Only the effective user changes. The real user stays root, which is what lets the
        // destructor switch back.
        dropped = ::seteuid(65534) == 0;
        failed = !dropped;
    }
    ~UnprivilegedScope() {
        // Does nothing unless the constructor really switched, so a run as an ordinary user is
        // left alone.
        if (dropped) (void)::seteuid(0);
    }
    // Set only when running as root and the switch did not work. The test has to skip then, since
    // as root the read-only folder would accept the write.
    bool failed = false;

private:
    bool dropped = false;
};

TEST_F(StoredSettingsTest, UnwritableFolderLogsAndKeepsTheValue) {
    struct Case {
        const char* name;
        // prepare makes the folder unusable before Open and repair undoes that afterwards; both
        // get the path because they are plain functions without captures.
        void (*prepare)(const fs::path& folder);
        void (*repair)(const fs::path& folder);
    };
    const Case cases[] = {
        {"read-only folder",
         [](const fs::path& f) {
             // The folder can be listed and entered, but nothing can be created in it.
             fs::create_directories(f);
             fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         },
         [](const fs::path& f) { fs::permissions(f, fs::perms::owner_all, fs::perm_options::add); }},
        {"folder path is a file", [](const fs::path& f) { WriteFile(f, "not a folder"); },
         [](const fs::path& f) { fs::remove(f); }},
    };
    // The unprivileged user keeps root's groups, so open the way for group and others.
    fs::permissions(root, fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredSettings::ResetForTests();
        // Works for what either case leaves at the path, a folder or a plain file.
        fs::remove_all(folder);
        c.prepare(folder);
        {
            // Lives only to the end of this block, so the repair below runs with the original
            // rights again. Skipping returns from the test and restores them too.
            UnprivilegedScope unprivileged;
            if (unprivileged.failed) GTEST_SKIP() << "cannot drop root privileges";
            LogCapture capture;
            StoredSettings::Open(folder);
            EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);  // nothing there to call corrupt
            // Drops whatever Open logged, so the count below covers the Set call alone.
            capture.Clear();
            StoredSettings::SetInt("kept", 7);
            ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
            EXPECT_NE(capture.lines[0].text.find(SettingsFile().string()), std::string::npos)
                << capture.lines[0].text;
            // A failed write is logged, but the value is still held in memory.
            EXPECT_EQ(StoredSettings::GetInt("kept"), 7);
        }
        // Once the folder is usable again the next change saves everything.
        c.repair(folder);
        LogCapture capture;
        StoredSettings::SetInt("later", 8);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
        // Closing and opening again shows that "kept" reached the disk with "later", although its
        // own write had failed.
        StoredSettings::Close();
        StoredSettings::Open(folder);
        EXPECT_EQ(StoredSettings::GetInt("kept"), 7);
        EXPECT_EQ(StoredSettings::GetInt("later"), 8);
    }
}

// A failed write is retried by the next change even when that change sets a
// value the store already holds.
TEST_F(StoredSettingsTest, FailedWriteIsRetriedBySettingTheSameValue) {
    // A plain file stands where the folder should be, so the store cannot write anything below it.
    WriteFile(folder, "in the way");
    {
        LogCapture capture;
        StoredSettings::Open(folder);
        capture.Clear();
        StoredSettings::SetInt("a", 1);
        ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
    }
    // After this there is nothing at the path, so saving the value also requires creating the
    // folder.
    fs::remove(folder);
    StoredSettings::SetInt("a", 1);
    StoredSettings::Close();
    StoredSettings::Open(folder);
    EXPECT_EQ(StoredSettings::GetInt("a"), 1);
}


// The variables are tried in order: PLAYHOUSE_DATA_DIR is used as it stands, XDG_DATA_HOME gets
// "playhouse" appended, and HOME comes last with the longer suffix. An empty value counts as
// unset.
TEST(StoredSettingsDefaultFolderTest, FollowsTheEnvironment) {
    struct Case {
        // A null pointer stands for a variable that is not set, as opposed to one set to an empty
        // string.
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/games/data", "/x", "/h", "/games/data"},
        {nullptr, "/x", "/h", "/x/playhouse"},
        {"", "/x", "/h", "/x/playhouse"},
        {nullptr, nullptr, "/h", "/h/.local/share/playhouse"},
        {nullptr, "", "/h", "/h/.local/share/playhouse"},
        {nullptr, "relative/xdg", "/h", "/h/.local/share/playhouse"},  // XDG says: ignore relative paths
    };
    for (const Case& c : cases) {
        ScopedEnv data("PLAYHOUSE_DATA_DIR", c.dataDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        // home is printed without a null check because each row supplies one.
        EXPECT_EQ(StoredSettings::DefaultFolder(), fs::path(c.expected))
            << (c.dataDir ? c.dataDir : "-") << " " << (c.xdg ? c.xdg : "-") << " " << c.home;
    }
}

// Crash safety. A child process rewrites the settings as fast as it can and is
// killed with SIGKILL at a random moment, over and over. The child's states: 32
// keys, each holding a 2 KiB value stamped with a generation number; a round
// moves every key, in key order, to the next generation. So every state the
// child ever saved has keys 0..j at generation g and the rest at g - 1 (a key
// not yet written counts as generation 0). After each kill the file must parse
// and be such a state (a torn or mixed write is not), and must include every
// change that the child had finished before the kill.
constexpr int crashKeys = 32;
// With 32 keys the file grows to more than 64 KiB, which gives a kill a better chance to land in
// the middle of a write.
constexpr size_t crashValueBytes = 2048;

std::string CrashKey(int index) { return "key" + std::to_string(index); }

// A readable stamp followed by filler up to the full size: generation 3 of key 7 is "g=3;k=7;" and
// 2040 times B. The letter alternates between generations, so a value mixed from two neighbouring
// ones does not match either.
std::string CrashValue(int generation, int index) {
    std::string value = "g=" + std::to_string(generation) + ";k=" + std::to_string(index) + ";";
    value.resize(crashValueBytes, generation % 2 == 0 ? 'A' : 'B');
    return value;
}

// Generation held by key index in the open store: 0 if absent, -1 if malformed.
int CrashGeneration(int index) {
    if (!StoredSettings::HasKey(CrashKey(index))) return 0;
    const std::string value = StoredSettings::GetString(CrashKey(index));
    int generation = 0, key = -1;
    // Both numbers must be read, and the stamped key must be the one asked for, so a value stored
    // under the wrong key counts as malformed.
    if (std::sscanf(value.c_str(), "g=%d;k=%d;", &generation, &key) != 2 || key != index || generation < 1)
        return -1;
    // The stamp alone would not reveal a damaged tail, so the whole value is built again and
    // compared.
    return value == CrashValue(generation, index) ? generation : -1;
}

// Runs in the forked child and never returns: it loops until the parent kills it, or exits if the
// pipe fails.
[[noreturn]] void RunCrashChild(const fs::path& folder, int readyFd) {
    StoredSettings::Open(folder);
    int generations[crashKeys];
    for (int i = 0; i < crashKeys; ++i) generations[i] = CrashGeneration(i);
    // Key 0 is the first to move in a round, so its generation is that of the current round. An
    // empty store gives 0 and starts with round 1.
    int generation = generations[0] < 1 ? 1 : generations[0];
    // Finds the first key still behind. With keys 0 to 4 at generation 7 and the rest at 6, it
    // stops at 5 and key 5 is written next. If all are at 7 it reaches 32, and the loop below
    // opens round 8.
    int index = 0;
    while (index < crashKeys && generations[index] == generation) ++index;  // resume the round
    bool signalled = false;
    for (;;) {
        if (index == crashKeys) {
            index = 0;
            ++generation;
        }
        StoredSettings::SetString(CrashKey(index), CrashValue(generation, index));
        ++index;
        // The byte is sent only after the first Set has returned, so its arrival tells the parent
        // that one change is finished.
        if (!signalled) {
            const char byte = 1;
            // _exit skips the exit handlers and stream buffers that the child inherited from the
            // test process.
            if (::write(readyFd, &byte, 1) != 1) ::_exit(3);
            signalled = true;
        }
    }
}

TEST_F(StoredSettingsTest, KilledWriterLeavesAWholeOldOrNewState) {
    std::random_device device;
    const unsigned seed = device();
    // The seed appears in a failure message and repeats the delays, though not the exact moment at
    // which a kill lands.
    SCOPED_TRACE(::testing::Message() << "kill timing seed " << seed);
    std::mt19937 timing(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);

    long previousProgress = 0;  // completed Set calls, as seen in the file
    for (int iteration = 0; iteration < 50; ++iteration) {
        SCOPED_TRACE(::testing::Message() << "iteration " << iteration);
        // Empties the store before the fork, so the child starts from the file and not from values
        // inherited in memory. The folder stays, and each child goes on from the state the last
        // one left.
        StoredSettings::ResetForTests();
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // RunCrashChild does not return, so the child never reaches the parent's code below.
        if (child == 0) {
            ::close(pipeFds[0]);
            RunCrashChild(folder, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        char byte = 0;
        // The parent has closed its own writing end, so if the child dies early the read returns 0
        // and does not block for ever.
        const ssize_t got = ::read(pipeFds[0], &byte, 1);  // the child finished one change
        ::close(pipeFds[0]);
        if (got == 1) std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(timing)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing writes to the folder while it is examined. The
        // checks on got and status come after, when no process is left behind.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(got, 1) << "the child died before finishing a change";
        // Death by this signal proves that the child was still working; one that ended by itself,
        // for example with code 3, fails here.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

        LogCapture capture;
        StoredSettings::Open(folder);
        // Any line logged by Open, such as the warning about a corrupt file, means that the kill
        // damaged the saved state.
        ASSERT_TRUE(capture.lines.empty()) << capture.lines.front().text;
        int generations[crashKeys];
        for (int i = 0; i < crashKeys; ++i) {
            generations[i] = CrashGeneration(i);
            ASSERT_GE(generations[i], 0) << "key " << i << " holds a malformed value";
        }
        // Key 0 is the first one ever written and each child finishes at least one change, so it
        // can no longer be absent.
        ASSERT_GE(generations[0], 1) << "a finished change is missing";
        for (int i = 1; i < crashKeys; ++i) {
            ASSERT_TRUE(generations[i] == generations[0] || generations[i] == generations[0] - 1)
                << "key " << i << " at generation " << generations[i] << ", key 0 at " << generations[0];
            // Together with the check above this allows a single step down: 5, 5, 4, 4 is a valid
            // state, while 5, 4, 5 would mean that a later key was saved before an earlier one.
            ASSERT_LE(generations[i], generations[i - 1]) << "key " << i << " is ahead of key " << i - 1;
        }
        long progress = 0;
        // Each finished Set raises one key by one generation, so the sum counts the calls. Ten
        // keys at 5 and 22 at 4 give 138, the same as four full rounds of 32 plus 10.
        for (int g : generations) progress += g;
        // Must grow each time, because every child is killed only after finishing at least one
        // change.
        EXPECT_GT(progress, previousProgress) << "changes the child had finished were lost";
        previousProgress = progress;

        for (const std::string& name : FileNames(folder)) {
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
            // A kill in the middle of a write can leave a temporary file, which the Open above has
            // to clear.
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name << " survived Open";
        }
    }
}
// A symlink planted where a predictable temporary file would go (the old name was
// "settings.json.tmp-<pid>") is never followed: its target stays as it was and the
// settings file stays a plain file.
TEST_F(StoredSettingsTest, APlantedSymlinkAtATemporaryNameIsNeverFollowed) {
    StoredSettings::Open(folder);
    // Lies outside the settings folder, so nothing the store does there should ever touch it.
    const fs::path victim = root / "victim.txt";
    { std::ofstream(victim) << "precious"; }
    // The links are made after Open, since Open clears leftover temporary files. Parent and writer
    // are the same process here, so getpid gives the number the store itself would use.
    for (const std::string& name : {std::string("settings.json.tmp-") + std::to_string(::getpid()),
                                    std::string("settings.json.tmp-0"), std::string("settings.json.tmp")})
        fs::create_symlink(victim, folder / name);
    StoredSettings::SetInt("Music", 0);
    // The second value differs from the first, so both calls have something new to write.
    StoredSettings::SetInt("Music", 1);
    std::ifstream in(victim);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "precious");
    // symlink_status does not follow links, so a link that had taken the place of the settings
    // file would be noticed.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SettingsFile())));
    // Opening again replaces the values in memory with those of the file, so the 1 read next comes
    // from the disk.
    StoredSettings::Open(folder);
    EXPECT_EQ(StoredSettings::GetInt("Music", -1), 1);
}

}  // namespace
}  // namespace engine
