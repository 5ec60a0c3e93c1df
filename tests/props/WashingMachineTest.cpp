// A washing machine in a live room driven by taps: the silent closed start,
// the wash that every close but the first starts, its stop with the release
// after an open, the quick close, the look restored on enabling, the flags a
// tap raises and the working sound following the sound-effects setting.
#include <gtest/gtest.h>

#include "core/CameraController.h"
#include "core/ItemMover.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "props/WashingMachine.h"
#include "support/ContainerFixture.h"

using engine::Vector3;
using game::MachineState;
using game::WashingMachine;

namespace {

// Must stay equal to WashingWorkingSound in Machine(), because the tests pick the sound's events
// by this path.
const char* const kWorking = "sounds/items/washer_loop.wav";

// The sound source and both particle systems have playOnAwake off, so whatever runs in a test was
// started by the machine. The sock lies in the drum, the area the machine locks and releases.
std::string Machine() {
    return R"({ "name": "Washer", "position": [4, 0],
      "components": [ { "type": "AudioSource", "loop": true, "playOnAwake": false },
                      { "type": "Animator", "controller": "animations/washer.json" },
                      { "type": "BoxCollider2D", "size": [3.2, 1.6] },
                      { "type": "WashingMachine", "arrayOfAreaUnderConsidration": ["Washer/Drum"],
                        "AnimationToPlay": "Washer",
                        "clipsOnOpen": "animations/washer.json#Washer_Open",
                        "clipsOnClose": "animations/washer.json#Washer_Wash",
                        "Soap": "Washer/Soap", "Water": "Washer/Water",
                        "OpenStateImage": ["Washer/Open"], "CloseStateImage": "Washer/Closed",
                        "openingSound": "sounds/ui/pop.wav", "closingSound": "sounds/ui/whoosh.wav",
                        "WashingWorkingSound": "sounds/items/washer_loop.wav" } ],
      "children": [ )" +
           ContainerFixture::PictureJson("Closed", {0, 0, 0}, "art/kitchen/table.svg") + ", " +
           ContainerFixture::PictureJson("Open", {0, 0, 0}, "art/kitchen/table.svg", false) + R"(,
        { "name": "Soap", "components": [ { "type": "ParticleSystem", "playOnAwake": false } ] },
        { "name": "Water", "components": [ { "type": "ParticleSystem", "playOnAwake": false } ] }, )" +
           ContainerFixture::AreaJson("Drum", "Washer/Drum", {0, -2, 0}, {ContainerFixture::ItemJson("Sock", {}, {"Washer/Drum"})}) +
           " ] }";
}

class WashingMachineTest : public ContainerFixture {
protected:
    void SetUp() override {
        ContainerFixture::SetUp();
        LoadRoom(Floor() + ", " + Machine());
        machine = Get<WashingMachine>("Washer");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(machine, nullptr);
        Step(0.2f);
    }
    bool SoapRuns() { return Get<engine::ParticleSystem>("Washer/Soap")->isEmitting(); }
    bool WaterRuns() { return Get<engine::ParticleSystem>("Washer/Water")->isEmitting(); }
    bool Hums() { return Get<engine::AudioSource>("Washer")->isPlaying(); }
    std::string Clip() { return Get<engine::Animator>("Washer")->currentStateName(); }
    // P0 is the drum's place that holds the sock; being draggable stands for the drum being
    // unlocked.
    bool SockDraggable() { return Draggable("Washer/Drum/P0/Sock"); }
    // Checks that the machine's own state, both particle systems and the sound agree, so a wash
    // that is only partly started or stopped fails for either value of on.
    void ExpectWashing(bool on) {
        EXPECT_EQ(machine->washing(), on);
        EXPECT_EQ(SoapRuns(), on);
        EXPECT_EQ(WaterRuns(), on);
        EXPECT_EQ(Hums(), on);
    }
    WashingMachine* machine = nullptr;
    // Inside the machine's collider, which spans x 2.4 to 5.6 and y -0.8 to 0.8, and well above
    // the drum's centre at y -2.
    const Vector3 door{4, 0.5f, 0};
};

TEST_F(WashingMachineTest, ItStartsShutSilentAndStillWithTheDrumLocked) {
    EXPECT_EQ(machine->CurrentState(), MachineState::close);
    ExpectWashing(false);
    EXPECT_EQ(Clip(), "Washer_Still");
    // No event of any kind: the machine takes its closed state at the start without playing the
    // closing sound.
    EXPECT_EQ(Audio().events().size(), 0u);
    EXPECT_FALSE(SockDraggable());
    EXPECT_TRUE(Find("Washer/Closed")->activeSelf());
    // The working sound is already set as the clip although nothing plays yet.
    EXPECT_EQ(Get<engine::AudioSource>("Washer")->clip->name(), "washer_loop");
}

TEST_F(WashingMachineTest, ShuttingTheOpenedDoorStartsAWashAndOpeningStopsItWithTheRelease) {
    Tap(door);
    // The release is due 0.1 s after the tap: at 0.05 s the sock must still be locked, at 0.15 s
    // free.
    Step(0.05f);
    EXPECT_FALSE(SockDraggable()) << "released before its time";
    Step(0.1f);
    EXPECT_TRUE(SockDraggable());
    ExpectWashing(false);
    EXPECT_EQ(Clip(), "Washer_Open");

    Tap(door);
    EXPECT_EQ(machine->CurrentState(), MachineState::close);
    // Exactly one, so the closed start did not count as a close.
    EXPECT_EQ(OneShots(kClose), 1u);
    EXPECT_FALSE(SockDraggable());
    ExpectWashing(true);
    EXPECT_EQ(Clip(), "Washer_Wash");
    EXPECT_EQ(Audio().EventsOf(engine::AudioEvent::Kind::Play, kWorking).back().loop, true);
    EXPECT_TRUE(machine->TappedOnce);

    // Two seconds in, the wash must still be running; it is the opening that ends it.
    Step(2);
    Tap(door);
    Step(0.05f);
    ExpectWashing(true);  // the stop comes with the release, 0.1 s after the tap
    EXPECT_FALSE(SockDraggable());
    Step(0.1f);
    ExpectWashing(false);
    EXPECT_TRUE(SockDraggable());
    EXPECT_EQ(Clip(), "Washer_Open");
}

TEST_F(WashingMachineTest, AQuickCloseKeepsTheNewWashAndTheLock) {
    Tap(door);
    Step(0.2f);
    Tap(door);  // wash on
    Step(1);
    Tap(door);  // open ...
    Tap(door);  // ... and shut again before the release
    // Runs well past the 0.1 s at which the first of the two taps would have released the drum. If
    // that release still took effect, it would stop the new wash and unlock the sock behind a shut
    // door.
    Step(0.5f);
    EXPECT_EQ(machine->CurrentState(), MachineState::close);
    ExpectWashing(true);
    EXPECT_FALSE(SockDraggable());
}

TEST_F(WashingMachineTest, EnablingRestoresTheLookOnlyAfterATapHasShutIt) {
    machine->SetEnabled(false);
    machine->SetEnabled(true);
    ExpectWashing(false);  // never shut by a tap: nothing changes
    Tap(door);
    Step(0.2f);
    Tap(door);
    machine->SetEnabled(false);
    // The sound and the soap are stopped by hand while the machine is disabled, so finding them
    // running afterwards proves that enabling started them again.
    Get<engine::AudioSource>("Washer")->Stop();
    Get<engine::ParticleSystem>("Washer/Soap")->Stop();
    machine->SetEnabled(true);
    ExpectWashing(true);
    // Disabled, the machine is deaf to taps (the laundry game uses it as its own tap target).
    machine->SetEnabled(false);
    // The door is shut, so a tap that got through would change the state to open.
    Tap(door);
    EXPECT_EQ(machine->CurrentState(), MachineState::close);
}

TEST_F(WashingMachineTest, ATapKeepsTheCameraStillButNeverTouchesTheDragFlag) {
    // Press and Lift are used apart, instead of Tap, so the flags can be read while the finger is
    // still down.
    Press(door);
    EXPECT_TRUE(game::CameraController::stop);
    EXPECT_FALSE(game::ItemMover::stop);
    Lift(door);
    EXPECT_FALSE(game::CameraController::stop);
}

TEST_F(WashingMachineTest, TheWorkingSoundFollowsTheSoundEffectsVolume) {
    // Muted before the wash begins, so the Play event itself must carry volume 0.
    engine::AudioSource::SetGroupVolume(engine::AudioGroup::Effects, 0);
    Tap(door);
    Step(0.2f);
    Tap(door);  // the wash starts with the sound effects off
    StepFrames(1);
    ASSERT_TRUE(Hums()) << "it plays on silently, keeping its place";
    EXPECT_EQ(Audio().EventsOf(engine::AudioEvent::Kind::Play, kWorking).back().volume, 0);
    // The sound is already running, so the new volume has to arrive as a Change event on it; the
    // test looks for that kind and not for a second Play.
    engine::AudioSource::SetGroupVolume(engine::AudioGroup::Effects, 1);
    StepFrames(1);
    const auto changes = Audio().EventsOf(engine::AudioEvent::Kind::Change, kWorking);
    ASSERT_FALSE(changes.empty());
    EXPECT_GT(changes.back().volume, 0);
}

}  // namespace
