// Test fixture for the lift: a three-level room (levels 0 and 1 have a lift,
// level 2 none), each level with its floor, background and lift spot, the
// transition overlay and the camera, driven by taps through the input layer.
//
//     BuildLevels();
//     Tap(kUp);           // ride from level 0 to level 1
//
// The rating prompt is told never to show, so it lets the room go at once.
#pragma once

#include <string>

#include "props/ElevatorHandling.h"
#include "support/ContainerFixture.h"

class LiftFixture : public ContainerFixture {
protected:
    void SetUp() override;
    // The room; extraLevel0 is added to level 0's children, extraRoot to the scene's roots. Steps past the 2 s
    // wait so the lift takes taps.
    void BuildLevels(const std::string& extraLevel0 = "", bool waitForPrompt = true, const std::string& extraRoot = "");
    game::ElevatorHandling* LiftOn(int level);

    // Level y of each level's floor and spot: levels stand 20 units apart.
    static float LevelY(int level) { return static_cast<float>(level) * 20.f; }
    static constexpr engine::Vector3 kDoor{6, -1.5f, 0};   // the lift's door, level 0
    static constexpr engine::Vector3 kUp{8.5f, 1, 0};      // the up button, level 0
    static constexpr engine::Vector3 kDown{8.5f, -2, 0};   // the down button, level 0
    static engine::Vector3 OnLevel(engine::Vector3 p, int level) { return {p.x, p.y + LevelY(level), 0}; }
};
