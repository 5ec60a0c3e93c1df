// The robot arm: its target follows a drag that starts on the arm's collider,
// keeping the offset of the press, and the part turns smoothly toward its focus.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "props/HingeMachinesObjects.h"
#include "support/ContainerFixture.h"

using engine::Vector3;

namespace {

std::string Arm(bool focus) {
    return std::string(R"({ "name": "Target", "position": [1, 1] }, { "name": "Focus", "position": [6, 5] },
      { "name": "Claw", "position": [2, 1],
        "components": [ { "type": "BoxCollider2D", "size": [2, 2] },
                        { "type": "HingeMachinesObjects", "IK_CCD": "Target")") +
           (focus ? R"(, "focusPoint": "Focus")" : "") + " } ] }";
}

class HingeMachinesObjectsTest : public ContainerFixture {
protected:
    Vector3 Target() { return Find("Target")->position(); }
    float ClawAngle() { return Find("Claw")->eulerAngles().z; }
};

TEST_F(HingeMachinesObjectsTest, HelloWorld) {
    // Pressed 0.5 right of the claw, dragged to (5, 3): the target moves with
    // the finger, keeping the claw-to-target offset (1, 0) of the press.
    LoadRoom(Arm(false));
    Press({2.5f, 1, 0});
    EXPECT_TRUE(game::CameraController::stop);
    EXPECT_NEAR(Target().x, 1, 1e-3f) << "the press alone moves nothing";
    MoveTo({5, 3, 0});
    EXPECT_NEAR(Target().x, 4, 1e-3f);
    EXPECT_NEAR(Target().y, 3, 1e-3f);
    MoveTo({-2, -1, 0});
    EXPECT_NEAR(Target().x, -3, 1e-3f);
    EXPECT_NEAR(Target().y, -1, 1e-3f);
    EXPECT_NEAR(ClawAngle(), 0, 1e-3f) << "no focus: no turn";
    Lift({-2, -1, 0});
    EXPECT_FALSE(game::CameraController::stop);
}

TEST_F(HingeMachinesObjectsTest, AtTheClawsPivotTheTargetJumpsByTheOffset) {
    // A press exactly on the part's position: the first drag frame puts the
    // target at the finger minus (part - target) = where it was.
    LoadRoom(Arm(false));
    Press({2, 1, 0});
    MoveTo({2, 1, 0});
    EXPECT_NEAR(Target().x, 1, 1e-3f);
    EXPECT_NEAR(Target().y, 1, 1e-3f);
}

TEST_F(HingeMachinesObjectsTest, TurnsTowardTheFocusGraduallyNeverPastIt) {
    // The focus (6, 5) lies at 45 degrees from the claw at (2, 1).
    LoadRoom(Arm(true));
    Press({2, 1, 0});
    MoveTo({2.2f, 1, 0});
    const float first = ClawAngle();
    EXPECT_GT(first, 1);
    EXPECT_LT(first, 20) << "a step of frame time x 10, not the whole turn";
    for (int i = 0; i < 60; ++i) MoveTo({2.2f + 0.001f * static_cast<float>(i), 1, 0});
    EXPECT_NEAR(ClawAngle(), 45, 0.5f);

    // A slow frame (1/3 s: factor 3.3) lands on the focus angle, it does not swing past it.
    LoadFreshRoom(Arm(true));
    Press({2, 1, 0});
    engine::Input::FingerMove(0, [&] {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint({2.3f, 1, 0});
        return engine::Vector2{s.x, s.y};
    }());
    engine::Engine::Frame(1.0f / 3.0f);
    EXPECT_NEAR(ClawAngle(), 45, 0.5f);
}

TEST_F(HingeMachinesObjectsTest, Guards) {
    // A panel blocks the drag; a mini-game does not.
    LoadRoom(Arm(false));
    game::GameManager::Instance().ForUI = true;
    Press({2.5f, 1, 0});
    MoveTo({5, 3, 0});
    Lift({5, 3, 0});
    EXPECT_NEAR(Target().x, 1, 1e-3f);
    EXPECT_FALSE(game::CameraController::stop);
    game::GameManager::ResetForTests();
    game::GameManager::Instance().ForMiniGame = true;
    Press({2.5f, 1, 0});
    MoveTo({5, 3, 0});
    EXPECT_NEAR(Target().x, 4, 1e-3f);
    Lift({5, 3, 0});
}

}  // namespace
