/*
 * Checks the random stream for repeatability, exact outputs, range limits and even spread. The
 * static calls all draw from one stream shared by the process, so a test whose result depends on
 * the values seeds it first. Each draw moves the stream, which is why the exact tables seed again
 * before each kind of call. Integer ranges exclude their maximum, while float ranges and Value()
 * include it.
 */
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, SameSeedGivesSameSequenceAcrossAllCalls) {
    // Mixes the four kinds of draw, so a call that kept state outside the seeded stream would
    // break the match.
    auto draw = [] {
        std::vector<double> out;
        for (int i = 0; i < 200; ++i) {
            // Dropping 11 of the 64 bits leaves 53, the most a double holds exactly for every
            // value.
            out.push_back(static_cast<double>(Random::Next() >> 11));
            out.push_back(Random::Range(-50, 50));
            out.push_back(Random::Range(-1.5f, 2.5f));
            out.push_back(Random::Value());
        }
        return out;
    };
    Random::Seed(7);
    const std::vector<double> first = draw();
    Random::Seed(7);
    EXPECT_EQ(draw(), first);
    Random::Seed(8);
    EXPECT_NE(draw(), first);
}

// Pinned outputs: a change of generator, seeding or range mapping shows up here.
// The Next() values agree with an independent implementation of splitmix64 +
// xoshiro256** (which gives 11520, 0, 1509978240, 1215971899390074240 from the
// raw state {1, 2, 3, 4}).
TEST(RandomTest, KnownAnswersForSeed42) {
    Random::Seed(42);
    const uint64_t expectedNext[] = {0x15780b2e0c2ec716ull, 0x6104d9866d113a7eull, 0xae17533239e499a1ull,
                                     0xecb8ad4703b360a1ull, 0xfde6dc7fe2ec5e64ull};
    for (uint64_t expected : expectedNext) EXPECT_EQ(Random::Next(), expected);

    Random::Seed(42);
    const int expectedRange[] = {42, 2, 9, 93, 76, 84, 54, 7, 58, 85};
    for (int expected : expectedRange) EXPECT_EQ(Random::Range(0, 100), expected);

    // Value() is the top 24 bits of Next() over 2^24 - 1.
    Random::Seed(42);
    // The first Next() above is 0x15780b2e0c2ec716. Its top 24 bits are 0x15780b, which is
    // 1406987.
    const uint32_t expectedTop24[] = {1406987, 6358233, 11409235, 15513773, 16639708};
    // Dividing by 2^24 - 1 and not 2^24 lets the largest draw give exactly 1.
    for (uint32_t top : expectedTop24) EXPECT_EQ(Random::Value(), static_cast<float>(top) / 16777215.0f);

    // Range(-10, 10): -8.32274055, -2.4203949, 3.60086918, 8.49386024, 9.83607864.
    Random::Seed(42);
    // Hex floats spell out the exact bits, so the comparison needs no tolerance. For the first,
    // 1406987 / 16777215 is about 0.083863; times 20, minus 10, gives -8.32274.
    const float expectedFloat[] = {-0x1.0a53e4p+3f, -0x1.35cf8p+1f, 0x1.cce948p+1f, 0x1.0fcdb4p+3f, 0x1.3ac128p+3f};
    for (float expected : expectedFloat) EXPECT_EQ(Random::Range(-10.f, 10.f), expected);
}

// Headless runs rely on the stream starting as if seeded with 1. Runs in a fresh
// process so that no earlier test has moved the stream.
TEST(RandomTest, FreshProcessStartsAsSeedOne) {
    // This style runs the test binary again for the child. A plain fork would inherit the stream
    // as earlier tests left it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const uint64_t first = Random::Next();
            const uint64_t second = Random::Next();
            Random::Seed(1);
            const bool same = Random::Next() == first && Random::Next() == second;
            std::exit(same ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(RandomTest, IntRangeStaysInsideAndExcludesMax) {
    struct Case {
        int min, max;
    };
    // The spans next to INT_MIN and INT_MAX catch offset arithmetic that overflows at the ends of
    // int.
    const Case cases[] = {
        {0, 1}, {0, 2}, {-3, 3}, {5, 6}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}, {-1, 0},
    };
    Random::Seed(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        // The widest span here has 6 values, so 2000 draws leave practically no chance of missing
        // one, and the fixed seed makes the outcome repeatable.
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // Small spans: every value must come up.
        EXPECT_EQ(seen.size(), static_cast<size_t>(static_cast<int64_t>(c.max) - c.min));
    }
}

TEST(RandomTest, IntRangeOverTheWholeIntSpanReachesBothSigns) {
    Random::Seed(5);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, which does not fit an int, so max - min has to be computed in a
        // wider or unsigned type.
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

TEST(RandomTest, EmptyOrInvertedRangeReturnsMin) {
    struct Case {
        int min, max;
    };
    // With max at or below min there is nothing to choose from, and the first argument comes back:
    // Range(10, -10) gives 10.
    const Case intCases[] = {{4, 4}, {0, 0}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {10, -10}, {INT_MAX, INT_MIN}};
    for (const Case& c : intCases) EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.min << ", " << c.max;

    struct FloatCase {
        float min, max;
    };
    const FloatCase floatCases[] = {{2.5f, 2.5f}, {0.f, 0.f}, {-1.f, -1.f}, {3.f, -3.f}};
    for (const FloatCase& c : floatCases) EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.min << ", " << c.max;
}

TEST(RandomTest, FloatRangeAndValueStayInsideInclusiveBounds) {
    struct Case {
        float min, max;
    };
    // Near 1000 floats are about 0.00006 apart, so that range spans two steps and rounding could
    // easily pass its end. The last range is 6.8e38 wide, more than a float can hold, so a plain
    // max - min would be infinite.
    const Case cases[] = {{0.f, 1.f}, {-5.f, 5.f}, {1e-7f, 2e-7f}, {1000.f, 1000.0001f}, {-3.4e38f, 3.4e38f}};
    Random::Seed(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Range(" << c.min << "f, " << c.max << "f)");
        for (int i = 0; i < 5000; ++i) {
            const float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
        }
    }
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
    }
}

// A fixed seed makes this exact, not flaky: it catches a mapping that favours
// some values (wrong bits, a broken rejection loop).
TEST(RandomTest, IntRangeIsEvenlySpread) {
    Random::Seed(2024);
    constexpr int buckets = 10;
    constexpr int draws = 100000;
    int counts[buckets] = {};
    for (int i = 0; i < draws; ++i) ++counts[Random::Range(0, buckets)];
    for (int b = 0; b < buckets; ++b) {
        // Each bucket expects 10000 hits and may be off by 5%, so between 9500 and 10500. The
        // order of the integer operations matters: 95 / 100 on its own would be 0.
        EXPECT_GT(counts[b], draws / buckets * 95 / 100) << "bucket " << b;
        EXPECT_LT(counts[b], draws / buckets * 105 / 100) << "bucket " << b;
    }
    int halves[2] = {};
    for (int i = 0; i < draws; ++i) ++halves[Random::Value() < 0.5f ? 0 : 1];
    // The two counts add up to 100000, so requiring more than 48000 in each also keeps both below
    // 52000.
    EXPECT_GT(halves[0], draws * 48 / 100);
    EXPECT_GT(halves[1], draws * 48 / 100);
}

}  // namespace
}  // namespace engine
