// The command line that end-to-end checks rely on.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::ParseCommandLine;

// Feeds argument lists straight to ParseCommandLine and checks the options it returns. A
// successful parse yields an engaged optional-like result, while a refused one yields an empty
// result and puts its reason in the string passed as the second argument. The cases run from a
// full command line through defaults, refusals and accepted limits to ReplayCommand, which turns
// parsed options back into a command line.
TEST(CommandLineTest, TheDocumentedHeadlessRun) {
    std::string err;
    auto o = ParseCommandLine({"--headless", "--scene", "Demo", "--seconds", "2", "--screenshot", "out.png", "--dump",
                               "out.json", "--size", "2340x1080", "--seed", "7", "--fixed-dt", "0.02", "--offline"},
                              &err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "Demo");
    EXPECT_DOUBLE_EQ(*o->seconds, 2.0);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(o->dump, "out.json");
    EXPECT_EQ(o->width, 2340);
    EXPECT_EQ(o->height, 1080);
    EXPECT_TRUE(o->sizeGiven);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_DOUBLE_EQ(*o->fixedDt, 0.02);
    EXPECT_TRUE(o->offline);
    // Frames stays unset rather than zero, since a run length given in seconds excludes one given
    // in frames.
    EXPECT_FALSE(o->frames);
}

TEST(CommandLineTest, DefaultsWithNoArguments) {
    // A null error pointer is accepted here because an empty argument list parses without an error
    // to report.
    auto o = ParseCommandLine({}, nullptr);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless);
    EXPECT_EQ(o->width, 1920);
    EXPECT_EQ(o->height, 1080);
    // The default width and height are filled in either way, so only this flag tells a requested
    // 1920x1080 from the default.
    EXPECT_FALSE(o->sizeGiven) << "a window then fits the display";
    EXPECT_TRUE(o->scene.empty());
}

TEST(CommandLineTest, BadArgumentsNameWhatIsWrong) {
    struct Case { std::vector<std::string> args; const char* mentions; };
    // Several values sit just past a limit: 18446744073709551616 is 2^64, one more than an
    // unsigned 64-bit seed can hold, and 36893488147419103232 is 2^65, which would wrap to 0 if
    // reduced to 64 bits. 8192x4096 is refused for its total of 33,554,432 pixels, although
    // 8192x2048 passes in the limits test below.
    std::vector<Case> cases = {
        {{"--size", "1920"}, "--size"},
        {{"--size", "0x0"}, "--size"},
        {{"--size", "axb"}, "--size"},
        {{"--seconds"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--frames", "1.5"}, "--frames"},
        {{"--seconds", "1", "--frames", "2"}, "exclude"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--bogus"}, "--bogus"},
        {{"--scene"}, "--scene"},
        {{"--seed", "-3"}, "--seed"},
        // Numbers out of range are refused, never clamped or cast out of range.
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "99999999999999999999999"}, "--seed"},
        {{"--seed", "+5"}, "--seed"},
        {{"--frames", "36893488147419103232"}, "--frames"},
        {{"--frames", "10000000001"}, "--frames"},
        {{"--seconds", "1e308"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--fixed-dt", "1e-300"}, "--fixed-dt"},
        {{"--fixed-dt", "0.00009"}, "--fixed-dt"},
        {{"--scene", "99999999999"}, "--scene 99999999999"},
        {{"--scene", std::string(251, 'x')}, "--scene"},
        {{"--size", "10000x10000"}, "--size"},
        {{"--size", "8192x4096"}, "million pixels"},
        {{"--size", "99999999999999999999x16"}, "--size"},
        {{"--size", "15x100"}, "--size"},
        {{"--renderer"}, "--renderer"},
        {{"--renderer", "opengl"}, "--renderer"},
        {{"--renderer", "Software"}, "--renderer"},
    };
    for (auto& c : cases) {
        // A fresh string per case keeps an earlier message from satisfying the search, which looks
        // for a fragment and not the full wording.
        std::string err;
        EXPECT_FALSE(ParseCommandLine(c.args, &err)) << c.args[0];
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
}

TEST(CommandLineTest, NumbersAtTheirLimitsAreAccepted) {
    std::string err;
    auto o = ParseCommandLine({"--seed", "18446744073709551615", "--frames", "10000000000", "--fixed-dt", "0.0001",
                               "--size", "8192x2048", "--scene", "2147483647"},
                              &err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->seed, 18446744073709551615ull);
    // Ten billion does not fit in 32 bits, so the count has to stay 64-bit all the way through
    // parsing.
    EXPECT_EQ(*o->frames, 10000000000LL);
    EXPECT_EQ(o->width, 8192);
}

TEST(CommandLineTest, TheReplayCommandCarriesEveryFlagThatChangesTheRun) {
    std::string err;
    auto o = ParseCommandLine({"--monkey", "--scene", "Kitchen", "--seed", "2004", "--size", "4000x200", "--fixed-dt",
                               "0.1", "--offline", "--data-dir", "/tmp/my data"},
                              &err);
    ASSERT_TRUE(o) << err;
    // The replay swaps --monkey for --headless plus --script, and quotes the data directory
    // because its space would otherwise split it into two arguments.
    EXPECT_EQ(app::ReplayCommand(*o, "monkey-seed2004.txt"),
              "playhouse --headless --scene Kitchen --seed 2004 --size 4000x200 --fixed-dt 0.10000000000000001 --offline "
              "--data-dir '/tmp/my data' --script monkey-seed2004.txt");
    // The frame time is written so that it parses back to the same double.
    auto back = ParseCommandLine({"--fixed-dt", "0.10000000000000001"}, &err);
    ASSERT_TRUE(back);
    // Exact equality is intended: 17 significant digits are enough to restore any double, so a
    // replay steps by the identical frame time.
    EXPECT_EQ(*back->fixedDt, 0.1);
}

TEST(CommandLineTest, TheRendererCanBeForced) {
    // Names match in lower case only; "Software" is among the refused arguments above.
    for (const char* kind : {"auto", "accelerated", "software"}) {
        std::string err;
        auto o = ParseCommandLine({"--renderer", kind}, &err);
        ASSERT_TRUE(o) << err;
        EXPECT_EQ(o->renderer, kind);
    }
    EXPECT_TRUE(ParseCommandLine({}, nullptr)->renderer.empty()) << "no flag: the stored setting, else auto";
}
