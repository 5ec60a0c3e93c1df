// PlacingObjectData: the order it gives placed items, its points, its collider,
// the parent it animates at scene start; and the instrument handler.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "items/characters/CharacterManager.h"
#include "items/Interactable.h"
#include "items/PlacingObjectData.h"
#include "items/PlacingObjectDataEventHandler.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteSkin.h"
#include "support/ItemFixture.h"

using namespace engine;
using game::Interactable;
using game::PlacingObjectData;

namespace {

// Each test authors a small room through ItemFixture, starts it with GoLive, then moves items or
// steps frames and reads the result back from the area, its references or the log. Fields that
// start-up reads are set before GoLive, while later changes check what is worked out again on a
// placement, an enable or a frame. Two further fixtures build on the same base: one has an area
// that drives its parent's animator, the other a musician whose clip depends on the name of the
// object on a point.
class PlacingObjectDataTest : public ItemFixture {};

TEST_F(PlacingObjectDataTest, AnAreaTakesItsColliderAsATriggerAndPlacesItemsAboveItsReference) {
    GameObject* seat = GameObject::Create("Seat", table);
    seat->AddComponent<SpriteRenderer>()->sortingOrder = 7;
    tableArea->objectForReference_SP = seat->GetComponent<SpriteRenderer>();
    // The trigger flag is cleared first, so the check below can pass only if start-up sets it.
    tableArea->GetComponent<Collider2D>()->SetTrigger(false);
    GoLive();
    EXPECT_EQ(tableArea->myCollider2D.get(), tableArea->GetComponent<Collider2D>());
    EXPECT_TRUE(tableArea->myCollider2D->isTrigger());
    EXPECT_EQ(tableArea->getSortingOrderToPlace(), 8);
}

TEST_F(PlacingObjectDataTest, SortingOrderToPlaceFollowsTheReferences) {
    struct Case {
        const char* name;
        bool manual;
        int spriteOrder;  // -1000: no sprite reference
        int meshOrder;    // -1000: no skinned mesh reference
        int authored;
        int expected;
    };
    // A sentinel far below the orders used here, so that a negative order such as -3 still counts
    // as a real reference and gives -2.
    constexpr int kNone = -1000;
    const Case cases[] = {
        {"manual: the authored order", true, 4, 9, 30, 30},
        {"sprite only: one above it", false, 4, kNone, 30, 5},
        {"both: the skinned mesh wins", false, 4, 9, 30, 10},
        {"mesh only", false, kNone, -3, 30, -2},
        {"neither: the authored order", false, kNone, kNone, 30, 30},
    };
    GoLive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new area per row, so no reference set by an earlier row can carry over.
        GameObject* areaObject = GameObject::Create(c.name, level);
        auto* area = areaObject->AddComponent<PlacingObjectData>();
        area->isManualMode = c.manual;
        area->sortingOrderOfPlacingObject = c.authored;
        if (c.spriteOrder != kNone) {
            auto* sr = GameObject::Create("Sprite", areaObject)->AddComponent<SpriteRenderer>();
            sr->sortingOrder = c.spriteOrder;
            sr->sortingLayerName = "Character_Layer";
            area->objectForReference_SP = sr;
        }
        if (c.meshOrder != kNone) {
            auto* mesh = GameObject::Create("Mesh", areaObject)->AddComponent<SpriteSkin>();
            mesh->sortingOrder = c.meshOrder;
            // The two references lie on different layers, so the layer name shows which of them
            // was followed, not just the order.
            mesh->sortingLayerName = "Drag_Layer";
            area->objectForReference_SMI = mesh;
        }
        EXPECT_EQ(area->getSortingOrderToPlace(), c.expected);
        // The layer follows the same precedence as the order: empty when manual or without
        // references, else the mesh's, else the sprite's. With sprite 4 and mesh 9 the answers are
        // 10 and "Drag_Layer".
        const char* layer = c.manual || (c.spriteOrder == kNone && c.meshOrder == kNone) ? ""
                            : c.meshOrder != kNone                                      ? "Drag_Layer"
                                                                                        : "Character_Layer";
        EXPECT_EQ(area->getSortingLayerNameToPlace(), layer);
    }
}

TEST_F(PlacingObjectDataTest, TheNextPlacementFollowsAReferenceWhoseOrderChanged) {
    auto* seat = GameObject::Create("Seat", table)->AddComponent<SpriteRenderer>();
    seat->sortingOrder = 7;
    tableArea->objectForReference_SP = seat;
    Interactable* mug = MakeItem("Mug", {-16, -4, 0});
    GoLive();
    // Changed only after the scene is live: an order remembered from the start would place the mug
    // from 8, not from 21.
    seat->sortingOrder = 20;
    mug->gameObject().SetPosition({-6, -2, 0});
    mug->InteractedWith();
    // The mug's lowest order is one above the seat, 20 + 1, and its other two follow without a
    // gap, so their order among themselves is kept.
    EXPECT_EQ(Orders(mug), (std::vector<int>{21, 22, 23}));
}

TEST_F(PlacingObjectDataTest, AutoGetTakesTheDirectChildrenInOrderOnEveryEnable) {
    tableArea->isAutoGet = true;
    tableArea->arrayOfPoints = {table};  // whatever was authored
    GoLive();
    std::vector<GameObject*> points;
    // The points are held through references, so they are unwrapped to plain pointers before being
    // compared with the expected list.
    for (auto& p : tableArea->arrayOfPoints) points.push_back(p.get());
    EXPECT_EQ(points, tablePoints);

    GameObject::Create("P3", &tableArea->gameObject());
    // Switching off and on forces a second collection. The list must be replaced, not added to:
    // three points plus P3 make 4, whereas appending would give 7.
    tableArea->SetEnabled(false);
    tableArea->SetEnabled(true);
    EXPECT_EQ(tableArea->arrayOfPoints.size(), 4u);
}

TEST_F(PlacingObjectDataTest, AnAreaWithoutAColliderIsReported) {
    GameObject* shelfArea = GameObject::Create("BrokenShelf", level);
    shelfArea->AddComponent<PlacingObjectData>();
    // The capture has to exist before GoLive, because the report is made while the scene starts.
    LogCapture log;
    GoLive();
    EXPECT_TRUE(log.Contains("\"Room/Level/BrokenShelf\" has no 2D collider"));
}

TEST_F(PlacingObjectDataTest, ALoopingAreaGetsItsOwnQuietSource) {
    tray->isLoopType = true;
    tray->ClipVolume = 0.2f;
    GoLive();
    // Stops the test here if there is no source, since the next lines dereference it.
    ASSERT_TRUE(tray->myAudioSource);
    EXPECT_TRUE(tray->myAudioSource->loop);
    EXPECT_FALSE(tray->myAudioSource->playOnAwake);
    EXPECT_FLOAT_EQ(tray->myAudioSource->volume, 0.2f);
    // The table area was not made a looping one, so it gets no source, and stopping its sound must
    // cope with that.
    EXPECT_FALSE(tableArea->myAudioSource);
    tableArea->StopLoopSound();  // nothing to stop
}

// An area driving its parent whose first point is occupied when the scene starts.
class DrivingAreaTest : public ItemFixture {
protected:
    // The base set-up comes first: the level and the item helper used below belong to it.
    void SetUp() override {
        ItemFixture::SetUp();
        kid = GameObject::Create("Kid", level);
        kid->SetPosition({16, -4, 0});
        kidAnimator = kid->AddComponent<Animator>();
        kidAnimator->controller = Controller();
        kidItem = kid->AddComponent<Interactable>();
        GameObject* lap = GameObject::Create("Lap", kid);
        lap->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        lapArea = lap->AddComponent<PlacingObjectData>();
        // The order matters: "Knee" is index 0, the point whose occupancy decides whether the
        // parent keeps its clip.
        lapArea->arrayOfPoints = {GameObject::Create("Knee", lap), GameObject::Create("OtherKnee", lap)};
        lapArea->UseAnimattorOfParent = true;
        lapArea->MyParent = kidAnimator;
        lapArea->clipToPlay = Clip("Hold");
        // Starts 32 units away from the kid, so it reaches the lap only when a test puts it there.
        teddy = MakeItem("Teddy", {-16, -4, 0});
        teddy->arrayOfAreasToCollideWith = {lap->GetComponent<Collider2D>()};
    }
    GameObject* kid = nullptr;
    Animator* kidAnimator = nullptr;
    Interactable* kidItem = nullptr;
    PlacingObjectData* lapArea = nullptr;
    Interactable* teddy = nullptr;
};

TEST_F(DrivingAreaTest, AnItemOnTheFirstPointAtStartPlaysTheClipButIsNotReturnedFrom) {
    // Must come before GoLive, so that start-up already finds the first point occupied.
    RestOn(teddy, lapArea->arrayOfPoints[0].get());
    LogCapture log;
    GoLive();
    EXPECT_TRUE(log.Contains("here"));
    EXPECT_EQ(kidAnimator->currentStateName(), "Hold");
    EXPECT_FALSE(kidItem->isAllowToChangeAnimation);
    EXPECT_TRUE(lapArea->ForOnceTimeCalling) << "the first frame sets it back";

    // Empties the point without any placement having happened since the start. The area must then
    // stay silent, and "Hold" keeps playing through the three frames.
    teddy->gameObject().SetParent(nullptr);
    StepFrames(3);
    EXPECT_FALSE(log.Contains("Calling From Placing Area"));
    EXPECT_EQ(kidAnimator->currentStateName(), "Hold");

    // From the first placement on, the return happens.
    teddy->gameObject().SetPosition({16, -4, 0});
    // A real placement this time, which arms the return: once the point is empty again, a single
    // frame brings back "Idle".
    teddy->InteractedWith();
    teddy->gameObject().SetParent(nullptr);
    StepFrames(1);
    EXPECT_TRUE(log.Contains("Calling From Placing Area"));
    EXPECT_EQ(kidAnimator->currentStateName(), "Idle");
}

TEST_F(DrivingAreaTest, OnlyTheFirstPointHoldsTheParentsClip) {
    RestOn(MakeItem("Sock", {}), lapArea->arrayOfPoints[0].get());
    GoLive();
    lapArea->arrayOfPoints[0]->GetChild(0)->SetParent(nullptr);  // the first point empties
    StepFrames(1);
    teddy->gameObject().SetPosition({16, -4, 0});
    // The teddy is let go at x 16. With the first point moved to x 30, the second one is nearer
    // and takes it.
    lapArea->arrayOfPoints[0]->SetPosition({30, 0, 0});  // the second point is now the nearest
    teddy->InteractedWith();
    // The rest means something only if the teddy really sits on the second point, so the test ends
    // here otherwise.
    ASSERT_EQ(teddy->gameObject().parent(), lapArea->arrayOfPoints[1].get());
    LogCapture log;
    StepFrames(1);
    EXPECT_TRUE(log.Contains("Calling From Placing Area")) << "the first point is empty: back at once";
    EXPECT_EQ(kidAnimator->currentStateName(), "Idle");
}

TEST_F(DrivingAreaTest, ACharacterParentRecordsItsFirstClipWhenTheFirstPointEmpties) {
    // The same lap, on a character: its pose to resume when shown again is the idle one.
    GameObject* officer = GameObject::Create("Officer", level);
    officer->SetPosition({20, -4, 0});
    auto* officerAnimator = officer->AddComponent<Animator>();
    officerAnimator->controller = Controller();
    auto* manager = officer->AddComponent<game::CharacterManager>();
    lapArea->gameObject().SetParent(officer, false);
    lapArea->MyParent = officerAnimator;
    GoLive();
    // Records "Sit" beforehand, so that "Idle" at the end can only come from the point emptying,
    // not from a value left since the start.
    manager->SetMyAnimationName(Clip("Sit"));

    // Read from the lap itself, because it now hangs on the officer and no longer on the kid.
    teddy->gameObject().SetPosition(lapArea->gameObject().position());
    teddy->InteractedWith();
    ASSERT_EQ(teddy->gameObject().parent(), lapArea->arrayOfPoints[0].get());
    teddy->gameObject().SetParent(nullptr);
    StepFrames(1);
    EXPECT_EQ(officerAnimator->currentStateName(), "Idle");
    EXPECT_EQ(manager->myClipOnDisable(), "Idle");
}

// ---------------------------------------------------------------- instrument handler

class InstrumentHandlerTest : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        musician = GameObject::Create("Musician", level);
        animator = musician->AddComponent<Animator>();
        // Looping clips without curves: nothing needs to move, as only the state's name and its
        // clip time are looked at.
        animator->controller = AnimatorController::FromJson(json::parse(R"({"states": [
            {"clip": {"name": "Ideal Position", "loop": true, "length": 1, "curves": []}},
            {"clip": {"name": "PlayGuitar", "loop": true, "length": 1, "curves": []}},
            {"clip": {"name": "PlayBaja", "loop": true, "length": 1, "curves": []}},
            {"clip": {"name": "Dance", "loop": true, "length": 1, "curves": []}}]})"),
                                                            "test/musician.json");
        GameObject* stand = GameObject::Create("Stand", level);
        point = GameObject::Create("Point", stand);
        // The handler sits on the stand, the parent of the point, and is told which character to
        // animate.
        stand->AddComponent<game::PlacingObjectDataEventHandler>()->character = musician;
    }
    GameObject* musician = nullptr;
    Animator* animator = nullptr;
    GameObject* point = nullptr;
};

TEST_F(InstrumentHandlerTest, TheCharacterPlaysTheInstrumentOnThePointAndRestsAfterwards) {
    struct Case {
        const char* instrument;
        const char* whilePlaced;
        const char* afterwards;
    };
    const Case cases[] = {
        {"Guitar", "PlayGuitar", "Ideal Position"},
        {"Baja", "PlayBaja", "Ideal Position"},
        {"Spoon", "Dance", "Dance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instrument);
        // The fixture is rebuilt by hand for each row, as gtest does so only between tests.
        // Otherwise the handler's memory of the last instrument would leak into the next row.
        TearDown();
        SetUp();
        GoLive();
        // A known starting clip: "Guitar" and "Baja" must replace it, while "Spoon", which has no
        // clip of its own, must leave it alone.
        animator->Play("Dance");
        // The object's name is what selects the clip.
        GameObject* instrument = GameObject::Create(c.instrument, point);
        StepFrames(1);
        EXPECT_EQ(animator->currentStateName(), c.whilePlaced);
        Step(0.5f);
        EXPECT_EQ(animator->currentStateName(), c.whilePlaced);
        // After half a second the clip must be well under way. One restarted on each frame would
        // stay near 0, and at length 1 it has not yet wrapped round.
        EXPECT_GT(animator->clipTime(), 0.3f) << "asked every frame, yet it plays on";
        instrument->SetParent(nullptr);
        StepFrames(1);
        EXPECT_EQ(animator->currentStateName(), c.afterwards);
        // Moves the character off its resting clip with the point still empty. A handler that
        // asked for rest on every frame would override this within the two frames.
        animator->Play("Dance");
        StepFrames(2);
        EXPECT_EQ(animator->currentStateName(), "Dance") << "\"Ideal Position\" only once";
    }
}

TEST_F(InstrumentHandlerTest, NothingIsPlayedBeforeAnInstrumentWas) {
    GoLive();
    // The point has been empty from the start, so there is nothing to rest from and "Dance" must
    // survive.
    animator->Play("Dance");
    StepFrames(3);
    EXPECT_EQ(animator->currentStateName(), "Dance");
}

}  // namespace
