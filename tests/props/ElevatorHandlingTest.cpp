// The lift in a three-level room, driven by taps: the ride's timeline, the
// rider set down draggable, rides refused at the ends, and the input lock
// always released (settings missing, no lift on the next level).
#include <gtest/gtest.h>

#include <cmath>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "items/Interactable.h"
#include "items/characters/CharacterBarController.h"
#include "platform/render/Camera.h"
#include "shell/RateGame.h"
#include "shell/SaveValues.h"
#include "support/LiftFixture.h"

using engine::GameObject;
using engine::Vector3;
using game::CameraController;
using game::GameManager;
using game::ItemMover;
using game::LiftStatus;

namespace {

// Drives the lift by taps and stepped time and checks, at moments on either side of each change,
// which level is shown, where the rider is and whether input is held. Each test first builds the
// levels and then lets time pass, because a lift takes no taps until its prompt has run. A ride
// changes the selected level at once but shows the new level, moves the rider and frees the input
// later, so the waits follow that timeline: 2.7 s for a finished ride and 3.8 s when the new
// level's lift must be ready too.
class ElevatorHandlingTest : public LiftFixture {
protected:
    // The officer rides in the cab's first point.
    GameObject* Board() {
        GameObject* officer = Find("Level0/Officer");
        GameObject* point = Find("Level0/Lift/Cab/P0");
        EXPECT_NE(officer, nullptr);
        EXPECT_NE(point, nullptr);
        // The parent is set first, since the local position of zero is meant relative to the cab's
        // point.
        officer->SetParent(point, false);
        officer->SetLocalPosition({0, 0, 0});
        return officer;
    }
    // Input counts as held while any one of the four flags is up, so a ride has let go only when
    // all of them are down.
    static bool Held() {
        const GameManager& gm = GameManager::Instance();
        return gm.ForUI || gm.ForMiniGame || ItemMover::stop || CameraController::stop;
    }
    // An object that cannot be found counts as not shown.
    static bool Active(const char* path) {
        GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
};

TEST_F(ElevatorHandlingTest, FreshLiftStartsOpenAndIsDeafUntilThePromptHasRun) {
    // With false the lift is left as it is right after loading, before its prompt has run; the
    // other tests build it ready for taps.
    BuildLevels("", false);
    EXPECT_EQ(LiftOn(0)->CurrentState(), LiftStatus::open);
    EXPECT_FALSE(GameManager::Instance().ForLift);
    Tap(kDoor);
    EXPECT_EQ(LiftOn(0)->CurrentState(), LiftStatus::open) << "a tap in the first 2 s does nothing";
    Step(2.1f);
    EXPECT_TRUE(GameManager::Instance().ForLift);
    Tap(kDoor);
    EXPECT_EQ(LiftOn(0)->CurrentState(), LiftStatus::close);
    Tap(kDoor);
    EXPECT_EQ(LiftOn(0)->CurrentState(), LiftStatus::close) << "a second door tap within 1.25 s is ignored";
    // Just past the 1.25 s in which a further door tap is ignored.
    Step(1.3f);
    Tap(kDoor);
    EXPECT_EQ(LiftOn(0)->CurrentState(), LiftStatus::open);
}

// The ride, second by second from the button press.
TEST_F(ElevatorHandlingTest, RideTimeline) {
    BuildLevels(CharacterJson("Officer", {-6, -3, 0}));
    GameObject* officer = Board();
    Press(kUp);
    Lift(kUp);
    EXPECT_EQ(GameManager::Instance().SelectedLevel, 1);
    EXPECT_EQ(LiftOn(0)->CurrentState(), LiftStatus::close);
    EXPECT_TRUE(Held());
    struct Moment {
        float at;          // seconds since the press
        bool level1Shown;  // the next level is active
        bool level0Shown;
        bool riderThere;   // the rider stands at level 1's spot
        bool held;         // the input lock
    };
    // The rows close in on two changes. Between 1.45 and 1.55 s the next level appears and the
    // rider is set down there; between 2.5 and 2.7 s the old level goes and the input is freed. In
    // between both levels are shown.
    const Moment moments[] = {
        {0.9f, false, true, false, true},
        {1.45f, false, true, false, true},
        {1.55f, true, true, true, true},
        {2.5f, true, true, true, true},
        {2.7f, true, false, true, false},
    };
    float now = 0;
    for (const Moment& m : moments) {
        // The times count from the press, so only the difference is stepped: 0.9, then 0.55, 0.1,
        // 0.95 and 0.2 s.
        Step(m.at - now);
        now = m.at;
        SCOPED_TRACE("at " + std::to_string(m.at) + " s");
        EXPECT_EQ(Active("Level1"), m.level1Shown);
        EXPECT_EQ(Active("Level0"), m.level0Shown);
        // The rider must have left the cab's point and stand near x = -3. The height above 10
        // tells level 1 from level 0, where the officer began at -3.
        const bool there = officer->parent() != Find("Level0/Lift/Cab/P0") &&
                           std::fabs(officer->position().x - -3.f) < 0.5f && officer->position().y > 10.f;
        EXPECT_EQ(there, m.riderThere);
        EXPECT_EQ(Held(), m.held);
    }
    EXPECT_TRUE(officer->activeInHierarchy()) << "the rider travels with the ride, not with the level left";
}

TEST_F(ElevatorHandlingTest, RiderArrivesDraggable) {
    BuildLevels(CharacterJson("Officer", {-6, -3, 0}));
    GameObject* officer = Board();
    Tap(kUp);
    Step(2.7f);
    const auto* item = officer->GetComponent<game::Interactable>();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isAllowToDrag);
    // Picked up and carried on the new level.
    Step(1.0f);  // the new level's lift has had its prompt
    const Vector3 from = officer->position();
    // Dragged 4 units but asked for only more than 2, so the rider may settle a little short of
    // the finger.
    DragTo(*officer, {from.x + 4, from.y, 0});
    Step(0.6f);
    EXPECT_GT(officer->position().x, from.x + 2) << "the rider can be dragged after its ride";
}

TEST_F(ElevatorHandlingTest, RideBelowTheBottomIsRefusedAndChangesNothing) {
    BuildLevels();
    Tap(kDown);
    EXPECT_EQ(GameManager::Instance().SelectedLevel, 0);
    EXPECT_EQ(LiftOn(0)->CurrentState(), LiftStatus::open);
    EXPECT_FALSE(Held());
    // Longer than a whole ride, so a level change that merely came late would show here.
    Step(3.0f);
    EXPECT_TRUE(Active("Level0"));
    Tap(kDoor);
    EXPECT_EQ(LiftOn(0)->CurrentState(), LiftStatus::close) << "door taps still work after a refused ride";
}

TEST_F(ElevatorHandlingTest, RideToALevelWithoutLiftAndBackAtTheTopIsRefused) {
    BuildLevels();
    Tap(kUp);
    Step(3.8f);  // arrived on level 1, its lift's prompt has run
    ASSERT_EQ(GameManager::Instance().SelectedLevel, 1);
    ASSERT_TRUE(GameManager::Instance().ForLift);
    // The same button, moved to where level 1 has it.
    Tap(OnLevel(kUp, 1));
    Step(2.7f);
    EXPECT_EQ(GameManager::Instance().SelectedLevel, 2);
    EXPECT_TRUE(Active("Level2"));
    EXPECT_FALSE(Active("Level1"));
    EXPECT_FALSE(Held()) << "level 2 has no lift: the ride's end lets the room go";
    EXPECT_TRUE(GameManager::Instance().ForLift);
}

TEST_F(ElevatorHandlingTest, LockReleasedWhenTheRatingSettingsAreMissing) {
    // Both settings come before the levels are built, because the lift has to take taps right
    // after that, without the 2 s wait.
    game::SaveValues::SetFirstShow(0);
    game::RateGame::UseSettingsFileForTests("/nonexistent/RateGameSettingsData.json");
    BuildLevels();
    EXPECT_TRUE(GameManager::Instance().ForLift) << "no settings, no prompt: the lift still takes taps";
    Tap(kUp);
    Step(3.8f);
    EXPECT_FALSE(Held());
    EXPECT_TRUE(GameManager::Instance().ForLift);
}

TEST_F(ElevatorHandlingTest, RideClosesTheOpenBarAndTheBarFollowsTheNewLevel) {
    BuildLevels("", true, BarJson(2, {}));
    OpenBar();
    Step(1.0f);
    Tap(kUp);
    Step(3.8f);
    const auto* bar = Get<game::CharacterBarController>("Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isCharacterPanelOpen) << "the ride closed the bar";
    // The height is checked twice, after the ride and after the bar is opened again, since opening
    // the bar could send the camera back to level 0.
    const float cameraY = engine::Camera::main()->gameObject().position().y;
    EXPECT_GT(cameraY, 10.f) << "the camera stands on level 1";
    OpenBar();
    Step(1.0f);
    EXPECT_GT(engine::Camera::main()->gameObject().position().y, 10.f) << "opening the bar keeps the camera on level 1";
}

}  // namespace
