// A door of a room: taps open and close it, the next button leads through it
// once, and it ignores touches while the screen is held.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/render/Camera.h"
#include "shell/DoorScripts.h"
#include "support/ShellFixture.h"

using namespace engine;
using game::DoorScripts;
using game::GameManager;

namespace {

class DoorScriptsTest : public ShellFixture {
public:
    void SetUp() override {
        ShellFixture::SetUp();
        LoadBuildScene("Kitchen");
        Step(1.0f);
        door = GameObject::FindByPath("DoorToLaundry")->GetComponent<DoorScripts>();
        ASSERT_NE(door, nullptr);
    }
    // Low on the door, below where its next button shows.
    Vector2 OnDoor() {
        Vector3 s = Camera::main()->WorldToScreenPoint(door->gameObject().position() + Vector3{0, 0.5f, 0});
        return {s.x, s.y};
    }
    void ShowDoor() {
        // Pan the room so the door is in view, as a child's drag would.
        GameObject* cam = Camera::main()->owner();
        Vector3 p = cam->position();
        cam->SetPosition({door->gameObject().position().x, p.y, p.z});
        StepFrames(1);
    }
    DoorScripts* door = nullptr;
};

}  // namespace

TEST_F(DoorScriptsTest, ATapOpensTheDoorAndItsNextButtonLeadsThroughOnce) {
    ShowDoor();
    EXPECT_FALSE(door->isOpen()) << "a door starts closed";
    Tap(OnDoor());
    ASSERT_TRUE(door->isOpen());
    ASSERT_TRUE(door->nextButton->gameObject().activeInHierarchy());
    Tap(OnDoor());
    EXPECT_FALSE(door->isOpen()) << "a tap on the open door closes it";
    EXPECT_FALSE(door->nextButton->gameObject().activeInHierarchy());
    Tap(OnDoor());
    StepFrames(2);  // the button has followed the door onto the screen
    TapUi("DoorToLaundry/NextCanvas/Next");
    TapUi("DoorToLaundry/NextCanvas/Next");
    EXPECT_TRUE(door->leaving());
    Step(1.5f);
    EXPECT_EQ(ActiveName(), "Kitchen");
    Step(0.7f);
    EXPECT_EQ(ActiveName(), "Laundry");
    EXPECT_FALSE(GameManager::Instance().ForUI);
}

TEST_F(DoorScriptsTest, TheDoorIgnoresTouchesWhileTheScreenIsHeld) {
    ShowDoor();
    GameManager::Instance().ForMiniGame = true;
    Tap(OnDoor());
    EXPECT_FALSE(door->isOpen());
    GameManager::Instance().ForMiniGame = false;
    GameManager::Instance().ForUI = true;
    Tap(OnDoor());
    EXPECT_FALSE(door->isOpen());
}
