// The blood-pressure machine: its switch hears taps only while someone sits at
// it, and is turned off when they leave.
#include <gtest/gtest.h>

#include <string>

#include "items/watchers/ForBPMachine.h"
#include "props/SwitcherObject.h"
#include "support/ContainerFixture.h"

using engine::Vector3;
using game::SwitcherObject;

namespace {

// The same spot as the Machine's position in Room, so a tap here lands in the middle of its 2 by 2
// box. Move one and the other must follow.
const Vector3 kMachine{-3, 1, 0};

// startsOn sets the screen's active state and the switch's isAlreadyOn together, so the room never
// begins with the two disagreeing. The seat point is empty in both forms; the patient waits as a
// loose root.
std::string Room(bool startsOn = false) {
    return std::string(R"({ "name": "Stool", "position": [0, -3], "children": [ { "name": "Point" } ] },
      { "name": "Screen", "active": )") + (startsOn ? "true" : "false") + R"( }, { "name": "Patient" },
      { "name": "Machine", "position": [-3, 1],
        "components": [ { "type": "BoxCollider2D", "size": [2, 2] },
                        { "type": "SwitcherObject", "arrayOfToTurnOn": ["Screen"], "isAlreadyOn": )" +
           (startsOn ? "true" : "false") + R"(, "tappingSound": "sounds/items/bp_machine_loop.wav" },
                        { "type": "ForBPMachine", "toCheckForChild": "Stool/Point" } ] })";
}

class ForBPMachineTest : public ContainerFixture {
protected:
    SwitcherObject* Switch() { return Get<SwitcherObject>("Machine"); }
    bool ScreenOn() { return Find("Screen")->activeSelf(); }
    void Sit() { Find("Patient")->SetParent(Find("Stool/Point")); }
    // Works only after Sit, because it looks the patient up by the path under the seat.
    void Leave() { Find("Stool/Point/Patient")->SetParent(nullptr); }
};

TEST_F(ForBPMachineTest, HelloWorld) {
    // Nobody at the machine: taps do nothing. Someone sits down: a tap starts
    // it; they leave: it turns itself off the frame after.
    LoadRoom(Room());
    EXPECT_FALSE(Switch()->enabled()) << "an empty machine switches its switch off on the first frame";
    Tap(kMachine);
    EXPECT_FALSE(ScreenOn());
    Sit();
    // The switch is expected to follow the seat a frame later, not at the moment of the parent
    // change.
    StepFrames(1);
    EXPECT_TRUE(Switch()->enabled());
    Tap(kMachine);
    EXPECT_TRUE(ScreenOn());
    EXPECT_TRUE(Get<engine::AudioSource>("Machine")->isPlaying());
    Leave();
    StepFrames(1);
    EXPECT_FALSE(ScreenOn());
    // A true touchCount goes with a dark screen here and in the next test, so it is checked as a
    // flag, not as a tally of taps.
    EXPECT_TRUE(Switch()->touchCount);
    EXPECT_FALSE(Switch()->enabled());
    EXPECT_FALSE(Get<engine::AudioSource>("Machine")->isPlaying());
}

TEST_F(ForBPMachineTest, AMachineThatStartsOnWithNobodyThereTurnsOff) {
    // The screen starts lit, so finding it dark proves that the machine really switched it off.
    LoadRoom(Room(true));
    StepFrames(1);
    EXPECT_TRUE(Switch()->touchCount);
    EXPECT_FALSE(ScreenOn()) << "turned off: its screen goes dark";
}

TEST_F(ForBPMachineTest, LeavingWhileOffLeavesItOff) {
    LoadRoom(Room());
    Sit();
    StepFrames(1);
    // The first tap turns the machine on and the second turns it off, with the patient still
    // seated. If leaving merely toggled the switch, the screen would light up again.
    Tap(kMachine);
    Tap(kMachine);
    ASSERT_FALSE(ScreenOn());
    Leave();
    StepFrames(1);
    EXPECT_FALSE(ScreenOn()) << "no toggle on a switch already off";
}

}  // namespace
