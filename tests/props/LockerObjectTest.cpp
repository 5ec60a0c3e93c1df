// Lockers (angle and image mode) in a live room driven by taps: the closed
// start, opening, closing, hiding, the release after the open, quick taps, and
// the busy flags a tap raises.
#include <gtest/gtest.h>

#include <functional>

#include "core/CameraController.h"
#include "core/ItemMover.h"
#include "items/PlacingObjectData.h"
#include "platform/physics/Collider2D.h"
#include "props/LockerObject.h"
#include "support/ContainerFixture.h"

using engine::GameObject;
using engine::Vector3;
using game::LockerObject;
using game::lockerState;

namespace {

// The shelf inside: the cake on point 0, a tray on point 1 carrying a cupcake
// (an item nested below an item on a point), point 2 free.
std::string Shelf(const std::string& path, Vector3 at) {
    const std::string tray = ContainerFixture::ItemJson("Tray", {}, {path}) ;
    // The tray carries an area without points holding the cupcake.
    std::string trayWithTop = tray.substr(0, tray.size() - 2) + R"(, "children": [
        { "name": "Top", "components": [ { "type": "BoxCollider2D", "size": [1, 0.5] }, { "type": "PlacingObjectData" } ],
          "children": [ )" + ContainerFixture::ItemJson("Cupcake", {}, {}) + " ] } ] }";
    return ContainerFixture::AreaJson("Shelf", path, at, {ContainerFixture::ItemJson("Cake", {}, {path}), trayWithTop});
}

struct Mode {
    const char* name;
    bool angle;
    std::string json;   // the locker and its shelf
    const char* locker; // path of the LockerObject
    const char* shelf;  // path of the shelf area
    Vector3 tap;        // inside the closed tap area
    float releaseAfter; // seconds from the open tap to the release
};

std::vector<Mode> Modes() {
    const std::string sounds = std::string(R"("openingSound": ")") + "sounds/ui/pop.wav" +
                               R"(", "closingSound": "sounds/ui/whoosh.wav")";
    return {
        {"image mode: a fridge whose shelf hides", false,
         R"({ "name": "Fridge", "position": [4, 0],
              "components": [ { "type": "LockerObject", "isAngleBased": false, "isToHideAlsoWhenClosed": true,
                                "arrayOfAreaUnderConsidration": ["Fridge/Shelf"],
                                "OpenStateImage": ["Fridge/Open"], "CloseStateImage": "Fridge/Closed", )" +
             sounds + R"( } ],
              "children": [ )" + ContainerFixture::PictureJson("Closed", {0, 0, 0}, "art/kitchen/table.svg") + ", " +
             ContainerFixture::PictureJson("Open", {0, 0, 0}, "art/kitchen/table.svg", false) + ", " +
             Shelf("Fridge/Shelf", {0, -2, 0}) + " ] }",
         "Fridge", "Fridge/Shelf", {4, 0, 0}, 0.1f},
        {"angle mode: a cupboard door", true,
         R"({ "name": "Door", "position": [4, 0],
              "components": [ { "type": "SpriteRenderer", "sprite": "art/kitchen/table.svg" },
                              { "type": "BoxCollider2D", "size": [3, 1.6] },
                              { "type": "LockerObject", "rotationAngleY": 70,
                                "arrayOfAreaUnderConsidration": ["Shelf"], )" +
             sounds + R"( } ] }, )" + Shelf("Shelf", {4, -2, 0}),
         "Door", "Shelf", {4, 0, 0}, 1.0f},
    };
}

class LockerObjectTest : public ContainerFixture {
protected:
    void Build(const Mode& m, const std::string& extra = "") {
        LoadFreshRoom(Floor() + ", " + m.json + (extra.empty() ? "" : ", " + extra));
        locker = Get<LockerObject>(m.locker);
        ASSERT_NE(locker, nullptr);
        shelf = Find(m.shelf);
        ASSERT_NE(shelf, nullptr);
        Step(1.1f);  // the first close's turn (angle mode)
        Audio().Clear();
    }
    std::string Item(const Mode& m, const char* name) const {
        return std::string(m.shelf) + (std::string(name) == "Cake" ? "/P0/Cake" : "/P1/Tray/Top/Cupcake");
    }
    bool ShelfTakesDrops() const { return shelf->GetComponent<engine::Collider2D>()->enabled(); }
    void OpenByTap(const Mode& m) {
        Tap(m.tap);
        Step(m.releaseAfter + 0.05f);
    }
    LockerObject* locker = nullptr;
    GameObject* shelf = nullptr;
};

TEST_F(LockerObjectTest, ANewRoomHasEveryLockerClosedSilentAndItsItemsLocked) {
    for (const Mode& m : Modes()) {
        SCOPED_TRACE(m.name);
        LoadFreshRoom(Floor() + ", " + m.json);
        Step(1.1f);
        locker = Get<LockerObject>(m.locker);
        shelf = Find(m.shelf);
        EXPECT_EQ(locker->CurrentState(), lockerState::close);
        EXPECT_EQ(OneShots(kClose), 0u);
        EXPECT_EQ(OneShots(kOpen), 0u);
        EXPECT_FALSE(shelf->GetComponent<engine::Collider2D>()->enabled());
        EXPECT_EQ(shelf->activeSelf(), m.angle);  // only the fridge hides its shelf
        EXPECT_FALSE(Draggable(Item(m, "Cake")));
        EXPECT_FALSE(Draggable(Item(m, "Cupcake")));  // the subtree step
        if (!m.angle) {
            EXPECT_TRUE(Find("Fridge/Closed")->activeSelf());
            EXPECT_FALSE(Find("Fridge/Open")->activeSelf());
        }
    }
}

TEST_F(LockerObjectTest, ATapOpensAndReleasesEverythingInsideOnlyAfterTheDelayOrTurn) {
    for (const Mode& m : Modes()) {
        SCOPED_TRACE(m.name);
        Build(m);
        Tap(m.tap);
        EXPECT_EQ(locker->CurrentState(), lockerState::open);
        EXPECT_EQ(OneShots(kOpen), 1u);
        Step(m.releaseAfter - 0.05f);
        EXPECT_FALSE(Draggable(Item(m, "Cake"))) << "released before its time";
        EXPECT_FALSE(ShelfTakesDrops());
        Step(0.1f);
        EXPECT_TRUE(shelf->activeSelf());
        EXPECT_TRUE(ShelfTakesDrops());
        EXPECT_TRUE(Draggable(Item(m, "Cake")));
        EXPECT_TRUE(Draggable(Item(m, "Cupcake"))) << "an item nested below an item on a point";
        if (m.angle) {
            EXPECT_NEAR(Find(m.locker)->eulerAngles().y, 70, 0.5f);
        } else {
            EXPECT_TRUE(Find("Fridge/Open")->activeSelf());
        }
        EXPECT_FALSE(locker->stop);
    }
}

TEST_F(LockerObjectTest, ClosingLocksAndHidesAtOnceAndTheClosingSoundComesFromTheSecondClose) {
    for (const Mode& m : Modes()) {
        SCOPED_TRACE(m.name);
        Build(m);
        OpenByTap(m);
        Tap(m.tap);  // the open door's or picture's tap area covers the same point
        EXPECT_EQ(locker->CurrentState(), lockerState::close);
        EXPECT_EQ(OneShots(kClose), 1u) << "the first close of the room was the silent one";
        EXPECT_FALSE(Draggable(Item(m, "Cake")));
        EXPECT_FALSE(ShelfTakesDrops());
        EXPECT_EQ(shelf->activeSelf(), m.angle);
        Step(1.1f);
        // Reopening a hiding locker releases the nested items too.
        OpenByTap(m);
        EXPECT_TRUE(Draggable(Item(m, "Cake")));
        EXPECT_TRUE(Draggable(Item(m, "Cupcake")));
    }
}

TEST_F(LockerObjectTest, AQuickCloseCancelsTheReleaseOfTheOpen) {
    for (const Mode& m : Modes()) {
        SCOPED_TRACE(m.name);
        Build(m);
        Tap(m.tap);
        // Image mode: a second tap inside the 0.1 s; angle mode: the door is
        // turning (taps are refused), so code shuts it, as the oven game does.
        if (m.angle) locker->CurrentState(lockerState::close);
        else Tap(m.tap);
        ASSERT_EQ(locker->CurrentState(), lockerState::close);
        Step(1.2f);
        EXPECT_FALSE(Draggable(Item(m, "Cake")));
        EXPECT_FALSE(ShelfTakesDrops());
        EXPECT_EQ(shelf->activeSelf(), m.angle);
        if (m.angle) {
            EXPECT_NEAR(Find(m.locker)->eulerAngles().y, 0, 0.5f);
        }
        EXPECT_FALSE(locker->stop);
    }
}

TEST_F(LockerObjectTest, ATapOnATurningDoorOnlyKeepsTheCameraStillForThatTouch) {
    const Mode m = Modes()[1];
    Build(m);
    Tap(m.tap);
    Step(0.4f);
    EXPECT_TRUE(locker->stop);
    Press(m.tap);
    EXPECT_TRUE(game::CameraController::stop);
    Lift(m.tap);
    EXPECT_FALSE(game::CameraController::stop);
    EXPECT_EQ(locker->CurrentState(), lockerState::open);
    EXPECT_EQ(OneShots(kOpen), 1u);
    EXPECT_EQ(OneShots(kClose), 0u);
}

TEST_F(LockerObjectTest, APressThatPicksUpAnItemLyingOverTheLockerDoesNotOpenIt) {
    for (const Mode& m : Modes()) {
        SCOPED_TRACE(m.name);
        // A mug lies in front of the closed locker: the drag controller hears the press first and lifts it.
        Build(m, ItemJson("Mug", m.tap + Vector3{0, -0.3f, 0}, {}));
        Press(m.tap);
        ASSERT_EQ(game::ItemMover::selectedItem.get(), Find("Mug"));
        Lift(m.tap);
        Step(1.2f);
        EXPECT_EQ(locker->CurrentState(), lockerState::close);
        EXPECT_EQ(OneShots(kOpen), 0u);
        EXPECT_FALSE(Draggable(Item(m, "Cake")));
    }
}

TEST_F(LockerObjectTest, OneTapWhereTheOpenAndClosedPicturesOverlapTogglesOnce) {
    const Mode m = Modes()[0];
    Build(m);
    OpenByTap(m);
    ASSERT_EQ(locker->CurrentState(), lockerState::open);
    Tap(m.tap);  // inside both tap areas
    Step(0.2f);
    EXPECT_EQ(locker->CurrentState(), lockerState::close);
    EXPECT_EQ(OneShots(kOpen), 1u);
    EXPECT_FALSE(Draggable(Item(m, "Cake")));
    EXPECT_TRUE(Find("Fridge/Closed")->activeSelf());
}

TEST_F(LockerObjectTest, TheEndOfADragDoesNotLowerTheBusyFlagOfTheFallingItem) {
    for (const Mode& m : Modes()) {
        SCOPED_TRACE(m.name);
        Build(m, ItemJson("Mug", {-6, -3.5f, 0}, {}));
        OpenByTap(m);
        // Carry the mug high above the floor and let go: it falls for 0.5 s.
        DragTo(*Find("Mug"), {-6, 3, 0});
        ASSERT_FALSE(game::ItemMover::selectedItem);
        Step(0.1f);
        EXPECT_TRUE(game::ItemMover::stop) << "a container lowered the drag controller's flag";
        Press(Find("Mug")->position() + Vector3{0, 0.3f, 0});
        EXPECT_FALSE(game::ItemMover::selectedItem) << "the falling mug was caught mid-fall";
        Lift(Find("Mug")->position());
        Step(0.6f);
        EXPECT_FALSE(game::ItemMover::stop);
        // A tap on the container raises and lowers its own flags.
        Press(m.tap);
        EXPECT_TRUE(game::CameraController::stop);
        EXPECT_EQ(game::ItemMover::stop, !m.angle);  // angle mode leaves the drag controller alone
        Lift(m.tap);
        EXPECT_FALSE(game::CameraController::stop);
        EXPECT_FALSE(game::ItemMover::stop);
        Step(1.2f);
    }
}

TEST_F(LockerObjectTest, SettingTheStateItAlreadyHasRunsItAgain) {
    const Mode m = Modes()[0];
    Build(m);
    OpenByTap(m);
    locker->CurrentState(lockerState::open);
    EXPECT_EQ(OneShots(kOpen), 2u);
    locker->CurrentState(lockerState::close);
    locker->CurrentState(lockerState::close);
    EXPECT_EQ(OneShots(kClose), 2u);
}

}  // namespace
