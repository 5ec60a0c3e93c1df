// The command line that end-to-end checks rely on.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::ParseCommandLine;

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
    EXPECT_FALSE(o->frames);
}

TEST(CommandLineTest, DefaultsWithNoArguments) {
    auto o = ParseCommandLine({}, nullptr);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless);
    EXPECT_EQ(o->width, 1920);
    EXPECT_EQ(o->height, 1080);
    EXPECT_FALSE(o->sizeGiven) << "a window then fits the display";
    EXPECT_TRUE(o->scene.empty());
}

TEST(CommandLineTest, BadArgumentsNameWhatIsWrong) {
    struct Case { std::vector<std::string> args; const char* mentions; };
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
    };
    for (auto& c : cases) {
        std::string err;
        EXPECT_FALSE(ParseCommandLine(c.args, &err)) << c.args[0];
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
}
