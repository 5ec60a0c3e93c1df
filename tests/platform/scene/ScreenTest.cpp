// The shapes the rooms are laid out for, and the letterbox around the rest.
#include <gtest/gtest.h>

#include "platform/scene/Screen.h"

using engine::Screen;

namespace {

TEST(ScreenTest, OddWindowsAreLaidOutAtTheNearestSupportedSize) {
    struct Case {
        int w, h;          // the window
        int gw, gh;        // the size the game is laid out at
        bool letterboxed;
    } cases[] = {
        {1920, 1080, 1920, 1080, false},  // the reference
        {2340, 1080, 2340, 1080, false},  // a long phone
        {2048, 1536, 2048, 1536, false},  // a tablet, 4:3
        {640, 360, 640, 360, false},      // the smallest laid out as it is
        {2592, 1080, 2592, 1080, false},  // 2.4:1, the widest
        {16, 16, 640, 480, true},         // tiny and square: 4:3 at the smallest size
        {20, 20, 640, 480, true},
        {100, 16, 864, 360, true},        // tiny and flat: 2.4:1
        {4000, 200, 864, 360, true},      // a strip: the widest shape, grown to the smallest height
        {4000, 500, 1200, 500, true},     // wide: bars left and right
        {1000, 2000, 1000, 750, true},    // portrait: bars above and below
        {1, 1, 640, 480, true},
        {0, -5, 640, 480, true},          // a size the window system should never send
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::Size s = Screen::Fit(c.w, c.h);
        EXPECT_EQ(s.width, c.gw);
        EXPECT_EQ(s.height, c.gh);
        Screen::SetWindowSize(c.w, c.h);
        EXPECT_EQ(Screen::width(), c.gw);
        EXPECT_EQ(Screen::height(), c.gh);
        EXPECT_EQ(Screen::letterboxed(), c.letterboxed);
        float aspect = Screen::aspect();
        EXPECT_GE(aspect, Screen::kMinAspect - 0.01f);
        EXPECT_LE(aspect, Screen::kMaxAspect + 0.01f);
    }
    Screen::ResetForTests();
}

TEST(ScreenTest, TheLetterboxCentresTheGameInTheWindow) {
    // 4000 x 500 holds the 1200 x 500 game scaled by 1, with 1400 pixels of bar either side.
    Screen::Letterbox l = Screen::LetterboxFor(4000, 500);
    EXPECT_FLOAT_EQ(l.scale, 1.0f);
    EXPECT_FLOAT_EQ(l.x, 1400.0f);
    EXPECT_FLOAT_EQ(l.y, 0.0f);
    // 16 x 16 shows the 640 x 480 game at 1/40, 1.5 pixels of bar above and below.
    l = Screen::LetterboxFor(16, 16);
    EXPECT_FLOAT_EQ(l.scale, 16.0f / 640.0f);
    EXPECT_FLOAT_EQ(l.x, 0.0f);
    EXPECT_FLOAT_EQ(l.y, 2.0f);
}

}  // namespace
