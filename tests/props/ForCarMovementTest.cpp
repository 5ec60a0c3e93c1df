// The police car driven by taps: it drives out only with its door open and
// while standing, comes back 10 s after it stands outside with the door open,
// waits while the door is shut, and a tap while it drives leaves no flag set.
#include <gtest/gtest.h>

#include "core/CameraController.h"
#include "core/ItemMover.h"
#include "props/ForCarMovement.h"
#include "props/LockerObject.h"
#include "support/ContainerFixture.h"

using engine::Vector3;
using game::ForCarMovement;
using game::LockerObject;
using game::lockerState;

namespace {

// Both points repeat the positions in the JSON below, under a Garage that names no position of its
// own, so a position changed there must change here too or the taps miss.
constexpr Vector3 kCar{4, -2, 0};
constexpr Vector3 kDoor{9, 2, 0};
constexpr const char* kSiren = "sounds/ui/whoosh.wav";

class ForCarMovementTest : public ContainerFixture {
protected:
    void SetUp() override {
        ContainerFixture::SetUp();
        LoadFreshRoom(Floor() + ", " + R"(
          { "name": "Garage", "children": [
            { "name": "Car", "position": [4, -2],
              "components": [ { "type": "BoxCollider2D", "size": [4, 2] },
                              { "type": "ForCarMovement", "myLocker": "Garage/Door", "SirenSound": "sounds/ui/whoosh.wav" } ],
              "children": [ { "name": "WheelA", "position": [-1.2, -1] }, { "name": "WheelB", "position": [1.2, -1] } ] },
            { "name": "Door", "position": [9, 2],
              "components": [ { "type": "LockerObject", "isAngleBased": false,
                                "OpenStateImage": ["Garage/Door/Open"], "CloseStateImage": "Garage/Door/Closed" } ],
              "children": [ )" + PictureJson("Closed", {0, 0, 0}, "art/kitchen/table.svg") + ", " +
                      PictureJson("Open", {0, 0, 0}, "art/kitchen/table.svg", false) + " ] } ] }");
        car = Get<ForCarMovement>("Garage/Car");
        door = Get<LockerObject>("Garage/Door");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may dereference
        // car and door without checking them.
        ASSERT_NE(car, nullptr);
        ASSERT_NE(door, nullptr);
        // Lets the first frames run and then empties the sound record, so the siren counts below
        // hold only what the taps cause.
        Step(0.2f);
        Audio().Clear();
    }
    float CarX() { return Find("Garage/Car")->localPosition().x; }
    float WheelZ() { return Find("Garage/Car/WheelA")->eulerAngles().z; }
    // True when either flag is up, so EXPECT_FALSE on it demands that both are down.
    static bool Flags() { return game::CameraController::stop || game::ItemMover::stop; }

    ForCarMovement* car = nullptr;
    LockerObject* door = nullptr;
};

TEST_F(ForCarMovementTest, DoorShutTheCarStays) {
    Tap(kCar);
    // Longer than a whole trip, which is over within about 1.1 s in the next test, so a car that
    // had set off would show another x by now.
    Step(1.2f);
    EXPECT_FLOAT_EQ(CarX(), 4.f);
    EXPECT_EQ(OneShots(kSiren), 0u);
    EXPECT_FALSE(Flags());
}

TEST_F(ForCarMovementTest, TripOutAndBackWithATapWhileItDrives) {
    Tap(kDoor);
    Step(0.2f);
    ASSERT_EQ(door->CurrentState(), lockerState::open);
    Audio().Clear();
    Tap(kCar);
    EXPECT_EQ(OneShots(kSiren), 1u);
    EXPECT_TRUE(car->moving);
    EXPECT_FALSE(door->enabled()) << "the door is deaf while the car moves";
    EXPECT_FALSE(Flags()) << "the touch that sent the car off lowered its flags at its end";
    Step(0.3f);
    // A tap on the moving car: nothing happens and nothing stays set.
    Tap({Find("Garage/Car")->position().x, -2, 0});
    EXPECT_FALSE(Flags());
    EXPECT_EQ(OneShots(kSiren), 1u);
    Step(0.8f);
    EXPECT_NEAR(CarX(), ForCarMovement::kOutsideX, 1e-3);
    EXPECT_TRUE(car->isOutside);
    EXPECT_TRUE(door->enabled());
    const float stopped = WheelZ();
    Step(0.3f);
    EXPECT_FLOAT_EQ(WheelZ(), stopped) << "the wheels stop when the car arrives";
    // 0.3 + 9.0 = 9.3 s after the car was seen outside, still waiting. The next step makes it 10.3
    // s, late enough to have left and too early to be home.
    Step(9.0f);
    EXPECT_NEAR(CarX(), ForCarMovement::kOutsideX, 1e-3) << "still waiting out its 10 s";
    Step(1.0f);
    EXPECT_TRUE(car->moving) << "comes back by itself";
    EXPECT_EQ(OneShots(kSiren), 2u);
    Step(1.1f);
    EXPECT_NEAR(CarX(), 4.f, 1e-3);
    EXPECT_FALSE(car->isOutside);
    EXPECT_FALSE(car->CalledFromOutside);
    EXPECT_FALSE(Flags());
}

TEST_F(ForCarMovementTest, DoorShutOutsideTheCarWaitsForItToOpenAgain) {
    Tap(kDoor);
    Step(0.2f);
    Tap(kCar);
    Step(1.2f);
    ASSERT_TRUE(car->isOutside);
    Tap(kDoor);  // shut while the car is out
    Step(0.2f);
    ASSERT_EQ(door->CurrentState(), lockerState::close);
    // Outlasts the 10 s wait, so the car would have left by now if the shut door did not hold it.
    Step(12.0f);
    EXPECT_TRUE(car->isOutside) << "a shut door keeps the car out";
    Tap(kDoor);
    // If the 12 s already spent outside counted, the car would be home by now. The step after this
    // one makes 9.5 + 2.0 = 11.5 s, room for the full wait and the trip.
    Step(9.5f);
    EXPECT_TRUE(car->isOutside) << "a new 10 s wait from the door's opening";
    Step(2.0f);
    EXPECT_FALSE(car->isOutside);
    EXPECT_NEAR(CarX(), 4.f, 1e-3);
}

}  // namespace
