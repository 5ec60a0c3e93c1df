// Monitors and other state changers, pressed through the input layer: the
// sprite and clip cycles, one-shot and loop sounds, re-enabling, and the guards.
#include <gtest/gtest.h>

#include <string>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/io/StoredSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "props/StateChangerObject.h"
#include "support/ContainerFixture.h"

using engine::Vector3;
using game::StateChangerObject;

namespace {

constexpr const char* kBeep = "sounds/items/monitor_beep.wav";
// Must match the Monitor's "position" in the JSON below. With its 2 x 2 box the monitor covers x
// -4 to -2 and y 0 to 2, so a tap here lands in the middle.
const Vector3 kAt{-3, 1, 0};
// In cycle order. The authored monitor_map.svg is deliberately absent from the list, which lets a
// test tell a monitor that was never pressed from one showing any entry.
const char* kPictures[] = {"art/server/monitor_chart.svg", "art/server/monitor_fish.svg", "art/server/monitor_smile.svg"};

// The extra text lands inside the StateChangerObject component, right after the sprite array, so
// it must begin with a comma, as in , "isLopping": true. The result is a single object, to which a
// test can append more.
std::string SpriteMonitor(const std::string& extra = "") {
    return R"({ "name": "Monitor", "position": [-3, 1],
      "components": [ { "type": "SpriteRenderer", "sprite": "art/server/monitor_map.svg" },
                      { "type": "BoxCollider2D", "size": [2, 2] },
                      { "type": "StateChangerObject", "isSpriteBased": true, "tappingSound": ")" +
           std::string(kBeep) + R"(", "arrayOfSpritesToChangeWith": [")" + kPictures[0] + "\", \"" + kPictures[1] +
           "\", \"" + kPictures[2] + "\"]" + extra + " } ] }";
}

class StateChangerObjectTest : public ContainerFixture {
protected:
    // Guards writes "Music" to the stored settings, while the other tests rely on no value being
    // stored, which counts as sound on. Clearing here keeps the tests independent of their order.
    void SetUp() override {
        ContainerFixture::SetUp();
        engine::StoredSettings::DeleteAll();
    }
    // Reads the renderer rather than the changer's own counter, so it reports what is really
    // displayed. A missing renderer or sprite gives an empty string, which fails a comparison
    // instead of crashing.
    std::string Shown() {
        auto* sr = Get<engine::SpriteRenderer>("Monitor");
        return sr && sr->sprite ? sr->sprite->path : "";
    }
    StateChangerObject* Changer() { return Get<StateChangerObject>("Monitor"); }
};

TEST_F(StateChangerObjectTest, HelloWorld) {
    // Each press shows the next picture, wrapping round, with a bip.
    LoadRoom(SpriteMonitor());
    // Seven taps over three pictures wrap round twice: taps 1, 4 and 7 show entry 0.
    for (int i = 0; i < 7; ++i) {
        Tap(kAt);
        EXPECT_EQ(Shown(), kPictures[i % 3]) << "tap " << i + 1;
    }
    EXPECT_EQ(OneShots(kBeep), 7u);
}

TEST_F(StateChangerObjectTest, ClipCycleLoopSoundAndTheAuthoredStart) {
    // The touchCount of 2 is the entry the first tap will show, here the last of the three clips.
    LoadRoom(R"({ "name": "Monitor", "position": [-3, 1],
      "components": [ { "type": "Animator", "controller": "animations/character.json" },
                      { "type": "BoxCollider2D", "size": [2, 2] },
                      { "type": "StateChangerObject", "isLopping": true, "touchCount": 2, "tappingSound": ")" +
             std::string(kBeep) + R"(", "arrayOfAnimatioinClips": ["animations/character.json#Sit", "animations/character.json#Lie",
                                                  "animations/character.json#Idle"] } ] })");
    auto* animator = Get<engine::Animator>("Monitor");
    auto* source = Get<engine::AudioSource>("Monitor");
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(source, nullptr) << "made on the first frame";
    // A source that started by itself would put the on/off toggling below out of step with the
    // taps.
    EXPECT_FALSE(source->playOnAwake);
    // Starting at entry 2 gives Idle, then the cycle wraps to 0, 1 and 2: Sit, Lie, Idle.
    const char* expected[] = {"Idle", "Sit", "Lie", "Idle"};
    for (int i = 0; i < 4; ++i) {
        Tap(kAt);
        EXPECT_EQ(animator->currentStateName(), expected[i]) << "tap " << i + 1;
        EXPECT_EQ(source->isPlaying(), i % 2 == 0) << "the loop toggles with each tap";
    }
    // In loop mode the clip sounds only through the object's own source, never as a one-shot.
    EXPECT_EQ(OneShots(kBeep), 0u);
}

TEST_F(StateChangerObjectTest, ShownAgainItShowsWhatItShowedAndResumesItsLoop) {
    LoadRoom(SpriteMonitor(R"(, "isLopping": true)"));
    // An odd number of taps leaves the loop on, and three taps end on the last picture, so one
    // setup covers both resuming the sound and the wrap that follows.
    Tap(kAt);
    Tap(kAt);
    Tap(kAt);  // loop on, fish... smile shown
    ASSERT_EQ(Shown(), kPictures[2]);
    Find("Monitor")->SetActive(false);
    StepFrames(1);
    // With the sprite cleared, the check below can pass only if enabling the object puts the
    // picture back.
    Get<engine::SpriteRenderer>("Monitor")->sprite = nullptr;  // anything may have happened meanwhile
    Find("Monitor")->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(Shown(), kPictures[2]);
    EXPECT_TRUE(Get<engine::AudioSource>("Monitor")->isPlaying());
    // The counter stays one past the last entry until the next press wraps it to 0. Being shown
    // again displays entry 2 without advancing the cycle.
    EXPECT_EQ(Changer()->touchCount, 3);
    Tap(kAt);
    EXPECT_EQ(Shown(), kPictures[0]);

    // Never pressed: shown again, it keeps its authored look.
    LoadFreshRoom(SpriteMonitor());
    Find("Monitor")->SetActive(false);
    StepFrames(1);
    Find("Monitor")->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(Shown(), "art/server/monitor_map.svg");
}

TEST_F(StateChangerObjectTest, Guards) {
    struct Case {
        const char* name;
        bool forUI, forMiniGame;
        int music;
        Vector3 tap;
        bool changes;
        size_t beeps;
    };
    // The third case is the one where the tap gets through, which shows that the setup itself can
    // change the picture. In the fourth the tap is far from the monitor, and the check on Low
    // carries the result.
    const Case cases[] = {
        {"a panel is up", true, false, 1, kAt, false, 0},
        {"a mini-game is up", false, true, 1, kAt, false, 0},
        {"sound effects off: changes silently", false, false, 0, kAt, true, 0},
        {"on the bar button below the monitor", false, false, 1, {0, -5.6f, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFreshRoom(SpriteMonitor() + R"(, { "name": "Low", "position": [0, -5.6],
            "components": [ { "type": "SpriteRenderer" }, { "type": "BoxCollider2D", "size": [3, 1] },
                            { "type": "StateChangerObject", "isSpriteBased": true, "arrayOfSpritesToChangeWith": [")" +
                       kPictures[1] + R"("] } ] })");
        // Stored after the room has loaded, so a setting read only at load time would make the
        // silent case beep.
        engine::StoredSettings::SetInt("Music", c.music);
        game::GameManager::Instance().ForUI = c.forUI;
        game::GameManager::Instance().ForMiniGame = c.forMiniGame;
        Tap(c.tap);
        EXPECT_EQ(Shown() == kPictures[0], c.changes);
        // Holds in every case: the first three taps miss Low, and the last is over it but belongs
        // to the bar button.
        EXPECT_EQ(Get<StateChangerObject>("Low")->touchCount, 0);
        EXPECT_EQ(OneShots(kBeep), c.beeps);
        // The flags live in a singleton that outlasts the room. An ASSERT added above would return
        // early and skip this reset.
        game::GameManager::ResetForTests();
    }
}

// Press and Lift are used apart because a whole Tap would hide the moment in between, when the
// camera is held.
TEST_F(StateChangerObjectTest, PressHoldsTheCameraUntilReleased) {
    LoadRoom(SpriteMonitor());
    Press(kAt);
    EXPECT_TRUE(game::CameraController::stop);
    Lift(kAt);
    EXPECT_FALSE(game::CameraController::stop);
}

}  // namespace
