// Which renderer the window opens: the command line over the stored setting over auto,
// and auto leaving an OpenGL that runs on the CPU for SDL's software renderer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/services/RendererChoice.h"

using namespace engine;

// An empty optional means that the command line says nothing, and only then does the stored word
// count. An explicit Auto is a choice of its own and beats a stored "software". Stored words must
// match in case too: "Software" ends at Auto just as "vulkan" does.
TEST(RendererChoiceTest, CommandLineOverStoredSettingOverAuto) {
    struct Case {
        std::optional<RendererKind> commandLine;
        std::string stored;
        RendererKind expected;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "", RendererKind::Auto},
        {std::nullopt, "software", RendererKind::Software},
        {std::nullopt, "accelerated", RendererKind::Accelerated},
        {std::nullopt, "auto", RendererKind::Auto},
        {RendererKind::Accelerated, "software", RendererKind::Accelerated},
        {RendererKind::Software, "accelerated", RendererKind::Software},
        {RendererKind::Auto, "software", RendererKind::Auto},
        {std::nullopt, "vulkan", RendererKind::Auto},
        {std::nullopt, "Software", RendererKind::Auto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(RendererChoice::Resolve(c.commandLine, c.stored), c.expected);
    }
}

TEST(RendererChoiceTest, AnUnknownStoredValueIsReported) {
    LogCapture log;
    RendererChoice::Resolve(std::nullopt, "vulkan");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("vulkan"));
    // Cleared so that the last check covers only the two calls that should stay silent. In the
    // second of them the stored "vulkan" goes unreported because the command line has already
    // decided.
    log.Clear();
    RendererChoice::Resolve(std::nullopt, "software");
    RendererChoice::Resolve(RendererKind::Software, "vulkan");
    EXPECT_TRUE(log.lines.empty()) << "a known word, or a command line that decides, says nothing";
}

TEST(RendererChoiceTest, WordsRoundTrip) {
    // Name and Parse have to agree for each kind, or a stored choice would not be read back as the
    // same renderer.
    for (RendererKind k : {RendererKind::Auto, RendererKind::Accelerated, RendererKind::Software})
        EXPECT_EQ(RendererChoice::Parse(RendererChoice::Name(k)), k);
    EXPECT_FALSE(RendererChoice::Parse(""));
    EXPECT_FALSE(RendererChoice::Parse("gpu"));
}

// The first number of a Measured is the CPU time of a frame, the second the whole frame, both in
// milliseconds. At 60 Hz a frame may take about 16.7 ms. Among renderers within that limit the
// lower CPU time wins: 21.0 loses to 7.7 although its 12.0 ms frame is in time. With {3.0, 25.0}
// against {9.0, 10.0} the first is cheaper but misses the limit, so software wins. If both miss
// it, the shorter frame decides, and -1 marks a renderer that is not there.
TEST(RendererChoiceTest, AutoKeepsTheCheaperRendererThatKeepsUpWithTheDisplay) {
    using M = RendererChoice::Measured;
    struct Case {
        const char* name;
        M accelerated, software;
        RendererKind expected;
    };
    const std::vector<Case> cases = {
        {"a GPU: little CPU a frame", {0.8, 2.0}, {7.7, 8.0}, RendererKind::Accelerated},
        {"Mesa's CPU rasterizer: three times software's CPU", {21.0, 12.0}, {7.7, 8.0}, RendererKind::Software},
        {"a tie goes to the GPU", {5.0, 5.0}, {5.0, 5.0}, RendererKind::Accelerated},
        {"cheaper but too slow for 60 Hz", {3.0, 25.0}, {9.0, 10.0}, RendererKind::Software},
        {"both too slow: the quicker frame", {30.0, 40.0}, {20.0, 30.0}, RendererKind::Software},
        {"no accelerated renderer", {-1, -1}, {7.0, 7.0}, RendererKind::Software},
        {"no software renderer", {9.0, 9.0}, {-1, -1}, RendererKind::Accelerated},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RendererChoice::Faster(c.accelerated, c.software), c.expected) << c.name;
}
