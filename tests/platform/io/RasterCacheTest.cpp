// Rasterized pictures on disk: a round trip, bad entries ignored and rebuilt, the size limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/io/RasterCache.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The picture's text is part of the cache key, so tests reach another entry by appending a space
// or a digit to it.
const std::string kSvg = "<svg width='2' height='1'/>";

// Makes w * h pixels of four bytes with a pattern that steps by 7, so that shifted or swapped
// bytes show up in a comparison. Pixels(2, 1, 3) gives the 8 bytes 3, 10, 17, 24, 31, 38, 45, 52.
// Sizes must not be negative, because w and h are converted to size_t.
std::vector<uint8_t> Pixels(int w, int h, uint8_t seed) {
    std::vector<uint8_t> p(size_t(w) * h * 4);
    // The cast keeps the low eight bits, so the pattern wraps: seed 3 at i = 37 is 262, stored as
    // 6.
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(seed + i * 7);
    return p;
}

// The cache is reached through static functions and is therefore shared by the whole process. The
// fixture opens it on a new folder for each test and closes it afterwards, so no entry passes from
// one test to the next.
class RasterCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A random number in the name keeps test processes that run side by side out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("playhouse-raster-" + std::to_string(std::random_device{}()));
        RasterCache::Open(folder);
    }
    void TearDown() override {
        // A test may have closed the cache itself, so a second Close has to be harmless.
        RasterCache::Close();
        // With an error_code, remove_all reports a failure instead of throwing out of TearDown. A
        // folder that was never created is no error.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

// An entry is found by text, width and height together; changing any of them must miss.
TEST_F(RasterCacheTest, KeepsThePixelsOfAPictureAtASize) {
    const auto px = Pixels(2, 1, 3);
    std::vector<uint8_t> out;
    EXPECT_FALSE(RasterCache::Load(kSvg, 2, 1, out)) << "nothing cached yet";
    RasterCache::Store(kSvg, 2, 1, px);
    ASSERT_TRUE(RasterCache::Load(kSvg, 2, 1, out));
    EXPECT_EQ(out, px);
    EXPECT_FALSE(RasterCache::Load(kSvg, 4, 2, out)) << "another size is another entry";
    EXPECT_FALSE(RasterCache::Load(kSvg + " ", 2, 1, out)) << "an edited picture is another entry";
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().extension(), ".rgba") << "no temporary file is left behind: " << e.path();
}

// Each round stores a good entry, damages its file and expects the load to fail with one warning,
// delete the file and leave room for a new store.
TEST_F(RasterCacheTest, ABadEntryIsIgnoredReportedAndRebuilt) {
    struct Case {
        const char* name;
        // Receives all the bytes of the entry file and changes them in place.
        std::function<void(std::string&)> spoil;
    };
    // The cases cover wrong lengths in both directions as well as damage that keeps the length.
    // Flipping one bit of the last byte leaves size and header as they were, so it is found only
    // if the contents themselves are checked.
    const std::vector<Case> cases = {
        {"cut short", [](std::string& b) { b.resize(b.size() - 1); }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"one byte too many", [](std::string& b) { b.push_back('x'); }},
        {"a pixel flipped", [](std::string& b) { b.back() = static_cast<char>(b.back() ^ 1); }},
        {"not an entry", [](std::string& b) { b[0] = 'X'; }},
        {"another size in the header", [](std::string& b) { b[8] = 1; }},
    };
    const auto px = Pixels(2, 1, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come first in the round: the previous one may have left any state, and several
        // spoilers index into the bytes, which needs a file that is not empty.
        RasterCache::Store(kSvg, 2, 1, px);
        const fs::path file = RasterCache::EntryPath(kSvg, 2, 1);
        // The reader lives in its own block so that the file is closed before it is written again.
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        c.spoil(bytes);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        // Created inside the loop, after the store, so that the count below belongs to this one
        // load.
        LogCapture log;
        std::vector<uint8_t> out;
        EXPECT_FALSE(RasterCache::Load(kSvg, 2, 1, out));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(file.string()));
        EXPECT_FALSE(fs::exists(file)) << "the bad entry is removed";
        RasterCache::Store(kSvg, 2, 1, px);
        ASSERT_TRUE(RasterCache::Load(kSvg, 2, 1, out));
        EXPECT_EQ(out, px);
    }
}

// Uses the overloads that take raw pointers and carry the opaque flag, once with each value of the
// flag.
TEST_F(RasterCacheTest, KeepsTheOpaqueFlagAndLeavesNoTemporaryFile) {
    const auto px = Pixels(3, 2, 7);
    for (bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "opaque" : "translucent");
        RasterCache::Store(kSvg, 3, 2, px.data(), px.size(), opaque);
        // This Load writes into the caller's memory, so the buffer needs its full size beforehand:
        // 3 * 2 * 4 = 24 bytes.
        std::vector<uint8_t> out(px.size());
        // Starts as the opposite of the expected value, so a Load that never sets the flag fails
        // the test.
        bool flag = !opaque;
        std::string problem;
        ASSERT_TRUE(RasterCache::Load(kSvg, 3, 2, out.data(), &flag, &problem));
        EXPECT_EQ(flag, opaque);
        EXPECT_EQ(out, px);
        EXPECT_TRUE(problem.empty());
    }
    // Both rounds use the same text and size, so the second store has to replace the first file.
    int files = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        ++files;
        EXPECT_EQ(e.path().extension(), ".rgba") << e.path();
    }
    EXPECT_EQ(files, 1) << "the same entry rewritten, and no temporary file left beside it";
}

// An entry with another format digit is a miss and is deleted like a damaged one, but without a
// warning.
TEST_F(RasterCacheTest, AnEntryOfAnOlderFormatIsReplacedQuietly) {
    const auto px = Pixels(2, 1, 5);
    RasterCache::Store(kSvg, 2, 1, px);
    const fs::path file = RasterCache::EntryPath(kSvg, 2, 1);
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Indexes 0 to 5 hold "PHRAST", so index 6 is the format digit. Nothing else in the entry
    // changes.
    bytes[6] = '1';  // "PHRAST1": the format before the opaque flag
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    LogCapture log;
    std::vector<uint8_t> out;
    EXPECT_FALSE(RasterCache::Load(kSvg, 2, 1, out));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "not damage: an older build's entry";
    EXPECT_FALSE(fs::exists(file));
}

// When the caller passes a string for the problem, the message goes there and the log stays
// silent.
TEST_F(RasterCacheTest, ABadEntrysWarningCanBeHandedBack) {
    // A worker thread may not log: it hands the warning to the game thread.
    const auto px = Pixels(2, 1, 9);
    RasterCache::Store(kSvg, 2, 1, px);
    const fs::path file = RasterCache::EntryPath(kSvg, 2, 1);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "garbage";
    LogCapture log;
    std::vector<uint8_t> out(px.size());
    std::string problem;
    // The null pointer shows that a caller who does not need the opaque flag may leave it out.
    EXPECT_FALSE(RasterCache::Load(kSvg, 2, 1, out.data(), nullptr, &problem));
    EXPECT_NE(problem.find(file.string()), std::string::npos) << problem;
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_FALSE(fs::exists(file));
}

// Twelve entries hold 12 * 4096 = 49152 bytes of pixels against a limit of 20580, so older files
// have to go while new ones are stored.
TEST_F(RasterCacheTest, StaysUnderItsLimitDroppingTheOldest) {
    const int side = 32;  // 4 KB of pixels an entry
    // Opens the same folder again, this time with a limit. The 100 bytes above five entries'
    // pixels are all that is left for headers.
    RasterCache::Open(folder, 5 * 4096 + 100);
    for (int i = 0; i < 12; ++i) {
        RasterCache::Store(kSvg + std::to_string(i), side, side, Pixels(side, side, static_cast<uint8_t>(i)));
        std::error_code ec;
        // Entries written in quick succession could share a timestamp, so ages are set by hand:
        // entry 0 is 100 seconds old, entry 11 is 89. An entry that is already gone only sets ec.
        fs::last_write_time(RasterCache::EntryPath(kSvg + std::to_string(i), side, side),
                            fs::file_time_type::clock::now() - std::chrono::seconds(100 - i), ec);
    }
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(folder)) total += e.file_size();
    EXPECT_LE(total, 5u * 4096 + 100);
    std::vector<uint8_t> out;
    EXPECT_TRUE(RasterCache::Load(kSvg + "11", side, side, out)) << "the newest stays";
    EXPECT_FALSE(RasterCache::Load(kSvg + "0", side, side, out)) << "the oldest went";
}

// SetUp has already opened the cache on this folder, so the last check also shows that Open by
// itself creates no folder.
TEST_F(RasterCacheTest, ClosedItNeitherReadsNorWrites) {
    RasterCache::Close();
    RasterCache::Store(kSvg, 2, 1, Pixels(2, 1, 1));
    std::vector<uint8_t> out;
    EXPECT_FALSE(RasterCache::Load(kSvg, 2, 1, out));
    EXPECT_FALSE(fs::exists(folder));
}

// Zero, negative and very large sides must pass through Store without harm and miss in Load.
TEST_F(RasterCacheTest, BadSizesAreRefused) {
    for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {-1, 5}, {5000, 1}}) {
        RasterCache::Store(kSvg, w, h, std::vector<uint8_t>(4));
        std::vector<uint8_t> out;
        EXPECT_FALSE(RasterCache::Load(kSvg, w, h, out)) << w << "x" << h;
    }
    // A 2 by 1 picture needs 8 bytes; a store with 3 must not lead to a hit.
    RasterCache::Store(kSvg, 2, 1, std::vector<uint8_t>(3));  // pixels of the wrong length
    std::vector<uint8_t> out;
    EXPECT_FALSE(RasterCache::Load(kSvg, 2, 1, out));
}

}  // namespace
