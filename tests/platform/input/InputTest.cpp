// How fingers become this frame's touches and the primary pointer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"

using namespace engine;

namespace {

// The pointer as the game sees it in one frame: "down@x", "held@x", "up@x" or "-".
std::string Pointer() {
    // The cast drops the fraction, so the strings hold whole pixels and compare exactly.
    std::string x = "@" + std::to_string(static_cast<int>(Input::mousePosition().x));
    // Press and release are asked before the held state, so a press frame reads "down" and not
    // "held". A frame with both reads "down+up", which no case below expects: press and release
    // must come in separate frames.
    if (Input::GetMouseButtonDown()) return (Input::GetMouseButtonUp() ? "down+up" : "down") + x;
    if (Input::GetMouseButtonUp()) return "up" + x;
    if (Input::GetMouseButton()) return "held" + x;
    return "-";
}

// Touches in one frame: "id:phase" in order.
std::string Touches() {
    // Indexed by the phase's numeric value, so it must keep the order of the phase enum.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string out;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        // Touches are joined in index order, as in "1:Ended 2:Began", so the tests also pin the
        // order in which Input lists them.
        out += (out.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)];
    }
    return out;
}

TEST(InputTest, AFingerPressesHoldsAndReleasesThePointer) {
    Input::ResetForTests();
    // Finger events take effect at the next BeginFrame, so each step queues its event first and
    // reads the state after.
    Input::FingerDown(1, {10, 20});
    Input::BeginFrame();
    EXPECT_EQ(Touches(), "1:Began");
    EXPECT_EQ(Pointer(), "down@10");
    Input::FingerMove(1, {30, 20});
    Input::BeginFrame();
    EXPECT_EQ(Touches(), "1:Moved");
    EXPECT_EQ(Pointer(), "held@30");
    Input::FingerUp(1, {30, 20});
    Input::BeginFrame();
    EXPECT_EQ(Touches(), "1:Ended");
    EXPECT_EQ(Pointer(), "up@30");
    // No event is queued here: the ended touch lasts exactly one frame and then goes by itself.
    Input::BeginFrame();
    EXPECT_EQ(Touches(), "");
    EXPECT_EQ(Pointer(), "-");
}

TEST(InputTest, EdgeCasesFrameByFrame) {
    // The three lists run side by side: entry i of pointer and touches is checked after frames[i],
    // so both need at least as many entries as frames.
    struct Case {
        const char* name;
        bool multiTouch;
        std::vector<std::function<void()>> frames;  // events queued before each frame
        std::vector<std::string> pointer;           // Pointer() after each frame
        std::vector<std::string> touches;           // Touches() after each frame
    };
    auto none = [] {};
    std::vector<Case> cases = {
        {"two fingers down and up in one frame",
         true,
         {[] {
              // The lifts arrive in the same frame as the presses but are shown one frame later,
              // so a quick tap is not lost. The pointer follows finger 1, the first one down.
              Input::FingerDown(1, {10, 0});
              Input::FingerDown(2, {50, 0});
              Input::FingerUp(1, {10, 0});
              Input::FingerUp(2, {50, 0});
          },
          none, none},
         {"down@10", "up@10", "-"},
         {"1:Began 2:Began", "1:Ended 2:Ended", ""}},
        {"the pointer's finger lifts as another goes down",
         true,
         {[] { Input::FingerDown(1, {10, 0}); },
          [] {
              // Touch 2 begins at once, but the pointer can't show a release at 10 and a press at
              // 50 in one frame. It shows up@10 first and down@50 a frame later, when touch 2 is
              // already stationary.
              Input::FingerUp(1, {10, 0});
              Input::FingerDown(2, {50, 0});
          },
          none, [] { Input::FingerUp(2, {60, 0}); }},
         {"down@10", "up@10", "down@50", "up@60"},
         {"1:Began", "1:Ended 2:Began", "2:Stationary", "2:Ended"}},
        {"the waiting finger is also lifted at once",
         true,
         {[] { Input::FingerDown(1, {10, 0}); },
          [] {
              // Here the pointer runs one frame behind the touches: finger 2 has ended by the
              // third frame while the pointer only shows its press, and up@50 comes when no touch
              // is left.
              Input::FingerUp(1, {10, 0});
              Input::FingerDown(2, {50, 0});
              Input::FingerUp(2, {50, 0});
          },
          none, none},
         {"down@10", "up@10", "down@50", "up@50"},
         {"1:Began", "1:Ended 2:Began", "2:Ended", ""}},
        {"one finger at a time: the next press waits for the lift",
         false,
         {[] { Input::FingerDown(1, {10, 0}); },
          [] {
              // With multi-touch off the touch waits as well as the pointer: "2:Began" comes a
              // frame after "1:Ended", not beside it as in the multi-touch case above.
              Input::FingerUp(1, {10, 0});
              Input::FingerDown(2, {50, 0});
          },
          none},
         {"down@10", "up@10", "down@50"},
         {"1:Began", "1:Ended", "2:Began"}},
        {"one finger at a time: a second finger while one is held is ignored",
         false,
         {[] { Input::FingerDown(1, {10, 0}); },
          [] { Input::FingerDown(2, {50, 0}); },
          [] { Input::FingerUp(2, {50, 0}); }},
         {"down@10", "held@10", "held@10"},
         {"1:Began", "1:Stationary", "1:Stationary"}},
        {"cancel and lift of a finger that never went down",
         true,
         {[] {
              // Neither id has a touch to end, so no touch and no pointer release may appear.
              Input::FingerCancel(7);
              Input::FingerUp(8, {5, 0});
          },
          none},
         {"-", "-"},
         {"", ""}},
        {"a cancelled pointer finger releases the pointer",
         true,
         {[] { Input::FingerDown(1, {10, 0}); }, [] { Input::FingerCancel(1); }, none},
         {"down@10", "up@10", "-"},
         {"1:Began", "1:Canceled", ""}},
    };
    for (const Case& tc : cases) {
        Input::ResetForTests();
        // Set after the reset, so the case's own mode is the one in force.
        Input::SetMultiTouchEnabled(tc.multiTouch);
        for (size_t i = 0; i < tc.frames.size(); ++i) {
            tc.frames[i]();
            Input::BeginFrame();
            EXPECT_EQ(Pointer(), tc.pointer[i]) << tc.name << ", frame " << i;
            EXPECT_EQ(Touches(), tc.touches[i]) << tc.name << ", frame " << i;
        }
    }
    // Input is static, so a finger or mode left from the last case would reach later tests in the
    // same process.
    Input::ResetForTests();
}

}  // namespace

namespace {

// The back key in one frame: "down", "up", "held" or "-".
std::string Back() {
    // As in Pointer(), the press and release signals come before the held state, and "down+up" is
    // a result no case expects.
    if (Input::backKeyDown()) return Input::backKeyUp() ? "down+up" : "down";
    if (Input::backKeyUp()) return "up";
    return Input::backKey() ? "held" : "-";
}

TEST(InputTest, TheBackKeySignalsPressAndReleaseInTheirOwnFrames) {
    struct Case {
        const char* what;
        std::vector<std::function<void()>> frames;  // events before each frame
        std::vector<std::string> expected;
    };
    auto press = [] { Input::BackKeyPress(); };
    auto release = [] { Input::BackKeyRelease(); };
    // One BackKey call is a whole tap, press and release together, so it must give the same frames
    // as pressRelease.
    auto tap = [] { Input::BackKey(); };
    auto none = [] {};
    auto pressRelease = [] {
        Input::BackKeyPress();
        Input::BackKeyRelease();
    };
    // Stands for key repeat: the second press must add no "down" of its own, and a single release
    // ends the hold.
    auto repeatPress = [] {
        Input::BackKeyPress();
        Input::BackKeyPress();
    };
    // Two taps queued in one frame need four frames to play out, because press and release each
    // get their own frame and the second tap waits for the first.
    const Case cases[] = {
        {"held, then let go", {press, none, none, release, none}, {"down", "held", "held", "up", "-"}},
        {"a tap shows its release in the next frame", {tap, none, none}, {"down", "up", "-"}},
        {"press and release in one frame: the same", {pressRelease, none}, {"down", "up"}},
        {"a press repeated while held is one press", {repeatPress, none, release}, {"down", "held", "up"}},
        {"a release without a press is nothing", {release, none}, {"-", "-"}},
        {"two taps in one frame are two presses", {[] { Input::BackKey(); Input::BackKey(); }, none, none, none},
         {"down", "up", "down", "up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input::ResetForTests();
        // All frames are gathered and compared at once, so a failure prints the whole sequence and
        // a shift by one frame is easy to see.
        std::vector<std::string> got;
        for (auto& before : c.frames) {
            before();
            Input::BeginFrame();
            got.push_back(Back());
        }
        EXPECT_EQ(got, c.expected);
    }
    // Leaves no held key or waiting release behind for tests that run later in the process.
    Input::ResetForTests();
}

}  // namespace
