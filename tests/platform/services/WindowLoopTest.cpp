// The window's loop between frames: the size it opens at, the frame rate it
// keeps, the end of a run of N frames or S seconds, and the silence while the
// window cannot be seen.
#include "platform/services/WindowLoop.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Application.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using WindowLoopTest = EngineFixture;
using Kind = AudioEvent::Kind;

}  // namespace

// The decorations come off the usable area first, then the largest 16:9 size is taken and
// fractions are dropped. For the laptop with bars, 741 - 37 leaves 704 lines, and 704 * 16 / 9 =
// 1251.6 gives a width of 1251. Where the width is the tighter side, the height follows from it:
// 1024 * 9 / 16 = 576.
TEST_F(WindowLoopTest, OpensAtTheLargestSixteenByNineThatFitsTheDisplay) {
    struct Case {
        const char* name;
        int usableW, usableH, decorW, decorH;
        int width, height;
    };
    const Case cases[] = {
        {"a 1366 x 768 laptop, no decorations", 1366, 768, 0, 0, 1365, 768},
        {"the same laptop with a task bar and a title bar", 1366, 741, 0, 37, 1251, 704},
        {"a full HD screen less its panel: not the whole 1920 x 1080", 1920, 1053, 2, 30, 1818, 1023},
        {"a 4:3 screen: the width decides", 1024, 768, 0, 0, 1024, 576},
        {"a tall portrait screen", 800, 1280, 0, 0, 800, 450},
        {"a 2560 x 1440 screen", 2560, 1440, 0, 0, 2560, 1440},
        {"decorations larger than the display leave a 1 x 1 window", 10, 10, 50, 50, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowLoop::Size s = WindowLoop::FitToDisplay(c.usableW, c.usableH, c.decorW, c.decorH);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
        // The window with its decorations must fit the display, except that it never shrinks below
        // 1 x 1. In the last row that makes the bound 1 + 50 = 51 instead of the usable 10.
        EXPECT_LE(s.width + c.decorW, std::max(c.usableW, 1 + c.decorW));
        EXPECT_LE(s.height + c.decorH, std::max(c.usableH, 1 + c.decorH));
    }
}

// The wait is what remains of one frame's time, and never less than zero. At 30 a second a frame
// has 33.3 ms: after 5 ms of work 28.3 ms remain, after 50 ms none. The rate is the game's if it
// asks for one, else the display's, else 60.
TEST_F(WindowLoopTest, KeepsTheFrameRateTheGameAsksFor) {
    struct Case {
        const char* name;
        int target;       // Application::SetTargetFrameRate
        int displayRate;  // what the display says, 0 unknown
        double since;     // seconds since the frame began
        double wait;
    };
    const Case cases[] = {
        {"30 a second, a frame of 5 ms", 30, 60, 0.005, 1.0 / 30 - 0.005},
        {"30 a second, a frame slower than that", 30, 60, 0.05, 0},
        {"none asked: the display's 75 Hz", -1, 75, 0.002, 1.0 / 75 - 0.002},
        {"none asked, display unknown: 60 a second", -1, 0, 0.004, 1.0 / 60 - 0.004},
        {"asked beats the display", 24, 144, 0, 1.0 / 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::SetTargetFrameRate(c.target);
        EXPECT_NEAR(WindowLoop::WaitBeforeNextFrame(c.since, c.displayRate), c.wait, 1e-9);
    }
    // The target is held by Application and not by this test, so it is set back to "none asked".
    Application::SetTargetFrameRate(-1);
}

// The run stops with the first frame that reaches a limit. With 0.1 s and frames of 0.03 s, three
// frames make 0.09 and the fourth makes 0.12, so four are run. With {10, 0.05} and 0.02 s, the
// time is reached at the third frame, long before the tenth.
TEST_F(WindowLoopTest, ARunEndsAfterItsFramesOrSeconds) {
    struct Case {
        const char* name;
        WindowLoop::Limits limits;
        double frameSeconds;
        long long framesRun;  // frames counted until CountFrame says stop
    };
    const Case cases[] = {
        {"--frames 3", {3, std::nullopt}, 0.016, 3},
        {"--frames 1", {1, std::nullopt}, 0.016, 1},
        {"--frames 0 runs none", {0, std::nullopt}, 0.016, 0},
        {"--seconds 0.1 of 30 ms frames", {std::nullopt, 0.1}, 0.03, 4},
        {"whichever comes first", {10, 0.05}, 0.02, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // finished() is asked before each frame because a limit of 0 frames is already over at the
        // start. The cap of 1000 ends the loop should a limit never take effect.
        WindowLoop loop(c.limits);
        while (!loop.finished() && loop.framesRun() < 1000) loop.CountFrame(c.frameSeconds);
        EXPECT_EQ(loop.framesRun(), c.framesRun);
    }
    // With neither limit set, no number of frames or seconds ends the run.
    WindowLoop endless({});
    for (int i = 0; i < 10000; ++i) endless.CountFrame(1.0);
    EXPECT_FALSE(endless.finished());
}

TEST_F(WindowLoopTest, MinimizedTheGameFallsSilentAndShownItSoundsAgain) {
    auto& audio = *RecordingAudioBackend::Current();
    auto* music = GameObject::Create("BgSound")->AddComponent<AudioSource>();
    music->clip = AudioClip::Generated("tune", 30.0f);
    music->loop = true;
    music->Play();
    auto* radio = GameObject::Create("Radio")->AddComponent<AudioSource>();
    radio->clip = AudioClip::Generated("song", 30.0f);
    radio->Play();
    // Hiding the window must leave this source alone, and showing it again must not start it. That
    // is why the checks below expect a single pause and a single resume, both for "tune".
    radio->Pause();  // the game paused this one itself
    StepFrames(1);
    // Drops the events from starting and pausing the sources, so the counts below begin with the
    // window being hidden.
    audio.Clear();

    WindowLoop loop({});
    // No frame is stepped from here on, so the sound has to stop and return within SetVisible
    // itself. A hidden window may not get another frame to do it in.
    loop.SetVisible(false);
    EXPECT_FALSE(loop.visible());
    ASSERT_EQ(audio.Count(Kind::Pause), 1u) << "the music is paused at the output";
    EXPECT_EQ(audio.events()[0].clip, "tune");
    EXPECT_TRUE(AudioBackend::Current().suspended());
    loop.SetVisible(false);
    EXPECT_EQ(audio.Count(Kind::Pause), 1u) << "hidden twice is hidden once";

    loop.SetVisible(true);
    // ASSERT, because the next line reads the first resume event.
    ASSERT_EQ(audio.Count(Kind::Resume), 1u);
    EXPECT_EQ(audio.EventsOf(Kind::Resume)[0].clip, "tune") << "the radio the game paused stays paused";
    EXPECT_FALSE(AudioBackend::Current().suspended());
    // Whether a source is playing follows the game's own calls, so hiding and showing the window
    // leaves both answers as they were.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(radio->isPlaying());
}
