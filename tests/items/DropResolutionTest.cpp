// Drop resolution: where a released item goes (a point, an area, the ground
// where it is, the ground below, or back home), how long it takes, and the
// frame on which the drag controller is free again.
//
// Most drops are started by calling InteractedWith between frames; the drag
// controller's release starts them from inside a frame (its wait ends in the
// sequences phase), which the tests at the end drive through real touches. Either
// way a 0.25 s move ends on the 15th frame after the drop and a 0.5 s fall on the 30th.
#include <gtest/gtest.h>

#include "core/ItemMover.h"
#include "core/MainScript.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "items/Interactable.h"
#include "items/PlacingObjectData.h"
#include "platform/base/Log.h"
#include "support/ItemFixture.h"

using namespace engine;
using game::Interactable;
using game::ItemMover;
using game::PlacingObjectData;

namespace {

using Ints = std::vector<int>;
// The count holds for frames of 1/60 s: 0.25 * 60 = 15, and likewise 0.5 * 60 = 30 below. If the
// fixture's frame length changes, both constants have to change with it.
constexpr int kPlaceFrames = 15;  // 0.25 s
constexpr int kFallFrames = 30;   // 0.5 s

// Exposes the free-point search.
class ProbeItem : public Interactable {
public:
    using Interactable::FindNearestAvailableChildPointInArea;
};

// Adds to the fixture's room a way to drop an item as the drag controller would, and a way to time
// the drop by watching ItemMover::stop. The tests combine the two: what is decided inside the drop
// call is checked straight after Release, the rest after stepping frames.
class DropResolutionTest : public ItemFixture {
protected:
    // What the drag controller leaves behind: the item lifted out, detached, on the
    // drag layer, its carried areas off, the busy flag set, nothing held.
    void Release(Interactable* item, Vector3 at) {
        // The flag has to be up before the drop. Left false, FramesUntilFree would return 0 for
        // any drop, and the checks that a drop frees the controller would pass without proving
        // anything.
        ItemMover::stop = true;
        ItemMover::selectedItem = nullptr;
        // Detaching comes before positioning, so the item has no parent when the drop starts. A
        // drop that assigns no parent therefore shows up later as an empty parent path.
        item->gameObject().SetParent(nullptr);
        item->ChildOfPAO = false;
        item->gameObject().SetPosition(at);
        // The argument true takes in inactive pictures as well. The layer name doubles as a
        // marker: as long as Layer() answers "Drag_Layer", the drop has not sorted the item yet.
        for (SpriteRenderer* s : item->gameObject().GetComponentsInChildren<SpriteRenderer>(true))
            s->sortingLayerName = "Drag_Layer";
        // Runs the decision synchronously. The new parent can be read as soon as this returns, and
        // so can the flag for drops that free the controller at once; moves and falls need frames.
        item->InteractedWith();
    }
    // Frames until ItemMover::stop clears (0: already clear), at most `limit`.
    int FramesUntilFree(int limit = 120) {
        int frames = 0;
        // The limit turns a flag that never clears into a wrong count of 120 instead of an endless
        // loop. At 120 frames it is four times the longest wait expected here, the 30 frames of a
        // fall.
        while (ItemMover::stop && frames < limit) {
            StepFrames(1);
            ++frames;
        }
        return frames;
    }
    // Puts a filler on each table point without asking whether something rests there already, so a
    // point can end up with two items.
    void FillTable() {
        for (size_t i = 0; i < tablePoints.size(); ++i) RestOn(MakeItem("Filler" + std::to_string(i), {}), tablePoints[i]);
    }
};

// Parent, ChildOfPAO, orders and layer change inside the drop call, while the position follows
// over 15 frames. Code that reacts to the parent can thus see an item that is still on its way.
TEST_F(DropResolutionTest, AnItemDroppedOnATableGoesToTheNearestFreePoint) {
    Interactable* mug = MakeItem("Mug", {8, -4, 0});
    GoLive();

    // P1 at (-6, -2) is about 0.22 away from here and P2 at (-5, -2) about 0.81, so the search
    // picks index 1.
    Release(mug, {-5.8f, -1.9f, 0});
    EXPECT_EQ(mug->gameObject().parent(), tablePoints[1]) << "parented at once";
    EXPECT_TRUE(mug->ChildOfPAO);
    EXPECT_EQ(Orders(mug), (Ints{30, 31, 32})) << "the area's order, at once";
    EXPECT_EQ(Layer(mug), "Default");

    // Counting the frames also plays the move, so the position below can be compared without
    // further stepping.
    EXPECT_EQ(FramesUntilFree(), kPlaceFrames);
    EXPECT_EQ(mug->gameObject().position(), tablePoints[1]->position());
}

// ---------------------------------------------------------------- free-point search

TEST_F(DropResolutionTest, FreePointSearchWeighsDistanceOccupancyAndTheItemsOwnPoint) {
    // Occupied points and the item's own point are given as indices into points, and the expected
    // result is an index too, with -1 for no point.
    struct Case {
        const char* name;
        std::vector<Vector3> points;  // world positions of P0..P2
        std::vector<int> occupied;    // points holding another item
        int itemOn;                   // point the item rests on, or -1
        int expected;
    };
    // The probe stands at (-6, -2). In the first case the points are 2, 1 and 1 away, and the tie
    // goes to the lower index, 1. The last two cases pin the limit of 100: with P0 152 away and
    // the others occupied the answer is 1, an occupied point, whereas with P0 occupied and the
    // others 152 and 202 away it is -1. A result other than -1 is therefore no proof that the
    // point is free.
    const Case cases[] = {
        {"distances 2, 1, 1: the second", {{-8, -2, 0}, {-6, -1, 0}, {-5, -2, 0}}, {}, -1, 1},
        {"equal distances: the first", {{-7, -2, 0}, {-5, -2, 0}, {-6, 0, 0}}, {}, -1, 0},
        {"all occupied: none", {{-7, -2, 0}, {-6, -2, 0}, {-5, -2, 0}}, {0, 1, 2}, -1, -1},
        {"occupied nearest: the next nearest", {{-6, -2, 0}, {-7, -2, 0}, {-4, -2, 0}}, {0}, -1, 1},
        {"the point it rests on wins", {{-6, -2, 0}, {-7, -2, 0}, {-9, -2, 0}}, {}, 2, 2},
        {"a free point beyond 100 loses to an occupied one", {{-6, 150, 0}, {-6, -2, 0}, {-5, -2, 0}}, {1, 2}, -1, 1},
        {"only the first occupied, the rest beyond 100", {{-6, -2, 0}, {-6, 150, 0}, {-6, 200, 0}}, {0}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new room, so nothing placed by the previous one counts as an occupant.
        // GoogleTest calls SetUp before the body and TearDown after it; tearing down first and
        // setting up second keeps those calls paired.
        TearDown();
        SetUp();
        GameObject* itemObject = GameObject::Create("Probe", level);
        itemObject->SetPosition({-6, -2, 0});
        auto* probe = itemObject->AddComponent<ProbeItem>();
        // The table's collider is the sole entry, so index 0 in the search below refers to the
        // table.
        probe->arrayOfAreasToCollideWith = {tableArea->GetComponent<Collider2D>()};
        // The points are moved before the occupants are put on them, so that occupants and probe
        // meet the final layout.
        for (size_t i = 0; i < 3; ++i) tablePoints[i]->SetPosition(c.points[i]);
        for (int i : c.occupied) RestOn(MakeItem("Other" + std::to_string(i), {}), tablePoints[static_cast<size_t>(i)]);
        // Being a child of the point is what makes it the item's own. In the case with itemOn 2,
        // P2 lies at x = -9 while free P0 lies exactly where the probe was put, and P2 still wins.
        if (c.itemOn >= 0) itemObject->SetParent(tablePoints[static_cast<size_t>(c.itemOn)]);
        GoLive();
        EXPECT_EQ(probe->FindNearestAvailableChildPointInArea(0), c.expected);
    }
}

// ---------------------------------------------------------------- outcomes

TEST_F(DropResolutionTest, EachOutcomeEndsWhereItShouldAndFreesTheControllerOnTime) {
    // The parent is checked right after the drop and the position after all motion, because the
    // two settle at different times.
    struct Case {
        const char* name;
        Vector3 releasedAt;
        bool checkDownwards;
        // An empty path means no parent: the item is still detached, as Release left it.
        const char* parent;   // path of the parent afterwards
        Vector3 endsAt;       // world position once settled
        int framesUntilFree;  // 0: at once
    };
    // Durations do not depend on distance: a fall takes 30 frames from y = 3 to -4 as well as from
    // -2 to -4 in the locker case. Drops into the tray free the controller at once, even from
    // above, where the item still has to come down. Without the downward look an item that misses
    // the areas stays without a parent, and one released at y = -4.2 is still brought to the floor
    // line at -4.
    const Case cases[] = {
        {"onto a point", {-6.9f, -2.2f, 0}, true, "Room/Level/Table/Area/P0", {-7, -2, 0}, kPlaceFrames},
        {"into an area without points", {-1.5f, -1.8f, 0}, true, "Room/Level/Tray", {-1.5f, -1.8f, 0}, 0},
        {"onto the ground where released", {8, -4.2f, 0}, true, "Room/Level", {8, -4.2f, 0}, 0},
        {"falls to the floor", {8, 3, 0}, true, "Room/Level", {8, -4, 0}, kFallFrames},
        {"above a point: down onto it", {-5, 3, 0}, true, "Room/Level/Table/Area/P2", {-5, -2, 0}, kPlaceFrames},
        {"above an area without points: down into it", {-1, 3, 0}, true, "Room/Level/Tray", {-1, -2, 0}, 0},
        {"above the shelf: joins the floor's parent, lands on the shelf", {12, 3, 0}, true, "Room/Level", {12, 0, 0},
         kFallFrames},
        {"not looking down, on the ground: falls to the floor line", {8, -4.2f, 0}, false, "", {8, -4, 0}, kFallFrames},
        {"not looking down, high up: falls", {8, 3, 0}, false, "", {8, -4, 0}, kFallFrames},
        {"not looking down, over a point: still placed", {-6, -2, 0}, false, "Room/Level/Table/Area/P1", {-6, -2, 0},
         kPlaceFrames},
        {"into the disabled locker: passes through to the floor", {4, -2, 0}, true, "Room/Level", {4, -4, 0},
         kFallFrames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Interactable* ball = MakeItem("Ball", {-16, -4, 0});
        ball->isCheckDownwards = c.checkDownwards;
        GoLive();
        Release(ball, c.releasedAt);
        // Read before any frame is stepped, which pins that the parent is chosen in the drop call
        // and not on landing.
        const std::string parent = ball->gameObject().parent() ? ball->gameObject().parent()->Path() : "";
        EXPECT_EQ(parent, c.parent);
        // This has to come before the long step below, which would hide how many frames the
        // controller stayed busy.
        EXPECT_EQ(FramesUntilFree(), c.framesUntilFree);
        // A free controller does not mean a resting item: a fall into the tray reports 0 frames
        // and still lasts 0.5 s. Stepping 0.6 s covers that.
        Step(0.6f);  // every move has ended
        EXPECT_NEAR(ball->gameObject().position().x, c.endsAt.x, 1e-4);
        EXPECT_NEAR(ball->gameObject().position().y, c.endsAt.y, 1e-4);
        EXPECT_EQ(Layer(ball), "Default");
    }
}

// The flag cannot announce this landing, since it clears at the drop. The layer and the orders
// mark it instead: they change on frame 30, together with the arrival at y = -2.
TEST_F(DropResolutionTest, AFallIntoAnAreaWithoutPointsIsSortedWhenItLands) {
    Interactable* ball = MakeItem("Ball", {-16, -4, 0});
    GoLive();
    Release(ball, {-1, 3, 0});
    EXPECT_FALSE(ItemMover::stop) << "free at once";
    // After 29 of the 30 frames the item must still be on the drag layer, so sorting too early
    // fails here and sorting too late fails one frame further on.
    StepFrames(kFallFrames - 1);
    EXPECT_EQ(Layer(ball), "Drag_Layer") << "still falling";
    StepFrames(1);
    EXPECT_EQ(ball->gameObject().position(), (Vector3{-1, -2, 0}));
    EXPECT_EQ(Layer(ball), "Default");
    EXPECT_EQ(Orders(ball), (Ints{10, 11, 12}));
}

// Unlike a fall into an area without points, a fall to the ground keeps the controller busy all
// the way. Flag and layer both change on the 30th frame.
TEST_F(DropResolutionTest, AFallToTheGroundIsSortedWhenItLands) {
    Interactable* ball = MakeItem("Ball", {-16, -4, 0});
    GoLive();
    Release(ball, {8, 3, 0});
    StepFrames(kFallFrames - 1);
    EXPECT_TRUE(ItemMover::stop);
    EXPECT_EQ(Layer(ball), "Drag_Layer");
    StepFrames(1);
    EXPECT_FALSE(ItemMover::stop);
    EXPECT_EQ(Layer(ball), "Default");
}

TEST_F(DropResolutionTest, AResetDuringAFallKeepsTheItemAtHome) {
    Interactable* ball = MakeItem("Ball", {-16, -4, 0});
    GoLive();
    Release(ball, {8, 3, 0});
    // Stops halfway, with 15 frames of the fall left to run. The 30 frames stepped after the reset
    // are more than that rest, so a tween that survived would have moved the item by then.
    StepFrames(kFallFrames / 2);
    ball->ResetMe();
    Vector3 home = ball->gameObject().position();
    StepFrames(kFallFrames);
    EXPECT_EQ(ball->gameObject().position(), home) << "the fall's tween must not carry the item away again";
    EXPECT_FALSE(ItemMover::stop);
}

// The ball is let go exactly at P1, so it is occupancy and not distance that rules the table out.
// It then falls the 2 units from y = -2 to the floor.
TEST_F(DropResolutionTest, AFullAreaIsPassedOverForTheNextCandidate) {
    FillTable();
    Interactable* ball = MakeItem("Ball", {-16, -4, 0});
    GoLive();
    Release(ball, {-6, -2, 0});
    EXPECT_EQ(ball->gameObject().parent(), level) << "not taken by the full table: falls to the floor";
    EXPECT_EQ(FramesUntilFree(), kFallFrames);
    EXPECT_EQ(ball->gameObject().position(), (Vector3{-6, -4, 0}));
}

TEST_F(DropResolutionTest, OfTwoAreasUnderTheItemTheFirstQueriedTakesItUnlessFull) {
    // A bench overlapping the table, made after it (queries list older colliders first).
    GameObject* benchObject = GameObject::Create("Bench", level);
    // The bench sits on P1's position, so one release point overlaps both areas and the order of
    // the query decides between them.
    benchObject->SetPosition({-6, -2, 0});
    benchObject->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    auto* bench = benchObject->AddComponent<PlacingObjectData>();
    GameObject* seat = GameObject::Create("Seat", benchObject);
    bench->arrayOfPoints = {seat};

    Interactable* ball = MakeItem("Ball", {-16, -4, 0});
    // An area takes an item when the item lists its collider. Without this entry the bench would
    // be ignored and the second half of the test would end on the floor.
    ball->arrayOfAreasToCollideWith.push_back(benchObject->GetComponent<Collider2D>());
    GoLive();
    Release(ball, {-6, -2, 0});
    EXPECT_EQ(ball->gameObject().parent(), tablePoints[1]);
    // Lets the 0.25 s move to P1 finish before the table is filled and the ball is reset.
    Step(0.3f);

    FillTable();  // the filler on P1 joins the ball there: still occupied
    // Sending the ball home first leaves the fillers as the sole occupants of the table. The next
    // drop finds no free point there and goes on to the bench.
    ball->ResetMe();
    Release(ball, {-6, -2, 0});
    EXPECT_EQ(ball->gameObject().parent(), seat);
}

// With an empty list, a drop exactly on P1 acts as if the table were not there: the ball gets the
// floor's parent and falls from y = -2 to -4.
TEST_F(DropResolutionTest, AnAreaTheItemMayNotUseIsIgnored) {
    Interactable* ball = MakeItem("Ball", {-16, -4, 0});
    ball->arrayOfAreasToCollideWith.clear();
    GoLive();
    Release(ball, {-6, -2, 0});
    EXPECT_EQ(ball->gameObject().parent(), level);
    EXPECT_EQ(FramesUntilFree(), kFallFrames);
    EXPECT_EQ(ball->gameObject().position(), (Vector3{-6, -4, 0}));
}

// Going home takes no time: parent and position are checked without a single frame in between.
TEST_F(DropResolutionTest, AnItemReleasedOverNothingGoesHome) {
    Interactable* ball = MakeItem("Ball", {-16, -4, 0});
    GoLive();
    Release(ball, {30, 3, 0});  // beyond the floor's end
    EXPECT_FALSE(ItemMover::stop);
    EXPECT_EQ(ball->gameObject().parent(), level);
    EXPECT_EQ(ball->gameObject().position(), (Vector3{-16, -4, 0}));
}

// The scenes put ground under every place an item can be released, measured
// to the ground object's pivot. Where none lies within 100 units below, the
// game's rule is that the item goes home, which frees the drag controller.
TEST_F(DropResolutionTest, WithNoGroundWithinReachBelowTheItemGoesHome) {
    struct Case {
        const char* name;
        Vector3 at;
        bool checkDownwards;
    };
    // The floor's pivot is at y = -4, so from y = 200 it is 204 away and out of reach. The outcome
    // is the same whether the item looks down or not, so both ways are covered.
    const Case cases[] = {
        {"the floor's pivot is farther than 100", {8, 200, 0}, true},
        {"not looking down, nothing below", {30, 3, 0}, false},
        {"not looking down, the floor too far", {8, 200, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Interactable* ball = MakeItem("Ball", {-16, -4, 0});
        ball->isCheckDownwards = c.checkDownwards;
        GoLive();
        Release(ball, c.at);
        EXPECT_FALSE(ItemMover::stop);
        EXPECT_EQ(ball->gameObject().parent(), level);
        EXPECT_EQ(ball->gameObject().position(), (Vector3{-16, -4, 0}));
    }
}

// Calls the ground step directly, without a release. At y = -4 the ball is already on the floor,
// and flag and orders settle inside the call; from y = 2 the same call starts the 30-frame fall.
TEST_F(DropResolutionTest, GroundSettlingOnTheGroundIsImmediateOtherwiseAFall) {
    Interactable* ball = MakeItem("Ball", {8, -4, 0});
    GoLive();
    ItemMover::stop = true;
    ball->DetectNearestGround(true);
    EXPECT_FALSE(ItemMover::stop);
    EXPECT_EQ(Orders(ball), (Ints{10, 11, 12}));

    ball->gameObject().SetPosition({8, 2, 0});
    // Raised again because the first settling cleared it; otherwise the frame count below would be
    // 0.
    ItemMover::stop = true;
    ball->DetectNearestGround(true);
    EXPECT_EQ(FramesUntilFree(), kFallFrames);
    EXPECT_EQ(ball->gameObject().position(), (Vector3{8, -4, 0}));
}

TEST_F(DropResolutionTest, AnItemDestroyedWhileFallingStillFreesTheController) {
    Interactable* ball = MakeItem("Ball", {-16, -4, 0});
    GoLive();
    Release(ball, {8, 3, 0});
    StepFrames(5);
    // Destruction takes effect at the end of a frame, hence the step that follows. Only 6 of the
    // fall's 30 frames have run by then, so the flag cannot have been cleared by a landing.
    GameObject::Destroy(&ball->gameObject());
    StepFrames(1);
    EXPECT_FALSE(ItemMover::stop);
}

TEST_F(DropResolutionTest, CarriedAreasAreSwitchedBackOnWhenTheItemLands) {
    struct Case {
        const char* name;
        Vector3 at;
        bool checkDownwards;
        bool enabledAfter;
    };
    // The last two cases release at the same spot and end on the same floor. They differ in
    // isCheckDownwards alone, and that decides whether the pocket's collider comes back.
    const Case cases[] = {
        {"onto a point", {-6, -2, 0}, true, true},
        {"into an area without points", {-1, -2, 0}, true, true},
        {"onto the ground", {8, -4, 0}, true, true},
        {"falling to the ground", {8, 3, 0}, true, true},
        {"not looking down: they stay off", {8, 3, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Interactable* bag = MakeItem("Bag", {-16, -4, 0});
        bag->isCheckDownwards = c.checkDownwards;
        // The pocket is a placing area that travels with the bag, because it is a child of the
        // item being dropped.
        GameObject* pocket = GameObject::Create("Pocket", &bag->gameObject());
        pocket->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
        pocket->AddComponent<PlacingObjectData>();
        GoLive();
        pocket->GetComponent<Collider2D>()->SetEnabled(false);  // as the pick leaves it
        Release(bag, c.at);
        // Long enough for the slowest case, the 0.5 s fall, so a collider that is still off
        // afterwards is not merely late.
        Step(0.6f);
        EXPECT_EQ(pocket->GetComponent<Collider2D>()->enabled(), c.enabledAfter);
    }
}

// ---------------------------------------------------------------- area options

TEST_F(DropResolutionTest, SetMeAfterPlacingKeepsTheDragLayerUntilTheItemArrives) {
    // Without this option a drop on the table changes layer and orders in the drop call itself.
    // With it both wait for the end of the move, so the item keeps its picked-up look for 14
    // frames and changes on the 15th.
    tableArea->SetMeAfterPlacing = true;
    // The orders 50 and 51 lie apart from the table's 30, so the frame of the change can be told.
    // The spacing of 1 survives: 50, 51 become 30, 31.
    Interactable* mug = MakeItem("Mug", {-16, -4, 0}, {50, 51});
    GoLive();
    Release(mug, {-6, -2, 0});
    StepFrames(kPlaceFrames - 1);
    EXPECT_EQ(Layer(mug), "Drag_Layer");
    EXPECT_EQ(Orders(mug), (Ints{50, 51}));
    EXPECT_TRUE(ItemMover::stop);
    StepFrames(1);
    EXPECT_EQ(Layer(mug), "Default");
    EXPECT_EQ(Orders(mug), (Ints{30, 31}));
    EXPECT_FALSE(ItemMover::stop);
}

TEST_F(DropResolutionTest, PlacementEventFiresWithThePointWhenTheMoveEnds) {
    struct Case {
        const char* name;
        Vector3 at;
        bool freeWhenRaised;  // the downward pass frees the controller before raising
    };
    // Both drops end on P1 after 15 frames and differ in the order of two steps. In the overlap
    // pass handlers run while ItemMover::stop is still true; in the downward pass they run with it
    // already false. A handler must not rely on either.
    const Case cases[] = {{"overlap pass", {-6, -2, 0}, false}, {"downward pass", {-6, 3, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Interactable* mug = MakeItem("Mug", {-16, -4, 0});
        GoLive();
        std::vector<GameObject*> placedOn;
        std::vector<bool> stopSeen;
        tableArea->SubscribeOnObjectPlaced(room, [&](GameObject* point) {
            placedOn.push_back(point);
            // The flag has to be sampled inside the handler, since the difference between the
            // passes is gone once the frame is over.
            stopSeen.push_back(ItemMover::stop);
        });
        Release(mug, c.at);
        StepFrames(kPlaceFrames - 1);
        EXPECT_TRUE(placedOn.empty());
        StepFrames(1);
        EXPECT_EQ(placedOn, (std::vector<GameObject*>{tablePoints[1]}));
        // An ASSERT, because the next line reads element 0 and must not run on an empty vector.
        ASSERT_EQ(stopSeen.size(), 1u);
        EXPECT_EQ(!stopSeen[0], c.freeWhenRaised);
    }
}

TEST_F(DropResolutionTest, AResettingAreaShrinksTheItemAwayAndSendsItHome) {
    struct Case {
        const char* name;
        Vector3 at;
        bool logsCheck2;
    };
    const Case cases[] = {{"overlap pass", {-6, -2, 0}, false}, {"downward pass", {-6, 3, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The area accepts the item as usual, shrinks it during the move and resets it on arrival.
        // The order matters to subscribers: the placement event is raised before the item leaves.
        tableArea->isTouchedObjectReset = true;
        Interactable* mug = MakeItem("Mug", {-16, -4, 0});
        int placed = 0;
        tableArea->SubscribeOnObjectPlaced(tableArea, [&placed](GameObject*) { ++placed; });
        GoLive();
        // The capture has to exist before the drop, because the line is looked for straight after
        // Release, before any frame.
        LogCapture log;
        Release(mug, c.at);
        EXPECT_EQ(log.Contains("Check 2"), c.logsCheck2);
        // Frame 7 of 15 lies inside the move, so the scale must be strictly between 0 and 1. The
        // remaining 8 frames finish it, and the reset then brings the scale back to 1.
        StepFrames(7);
        EXPECT_LT(mug->gameObject().localScale().x, 1.0f) << "shrinking on its way";
        EXPECT_GT(mug->gameObject().localScale().x, 0.0f);
        StepFrames(kPlaceFrames - 7);
        EXPECT_FALSE(ItemMover::stop);
        EXPECT_EQ(mug->gameObject().parent(), level) << "back home";
        EXPECT_EQ(mug->gameObject().position(), (Vector3{-16, -4, 0}));
        EXPECT_EQ(mug->gameObject().localScale(), (Vector3{1, 1, 1}));
        EXPECT_FALSE(mug->ChildOfPAO);
        EXPECT_EQ(placed, 1) << "the placement completes before the item is sent home";
    }
}

TEST_F(DropResolutionTest, AnItemsOwnClipPlaysWhereTheAreaHasNoneOfItsOwn) {
    struct Case {
        const char* name;
        Vector3 at;
        bool areaClip;        // the table area names "Sit"
        const char* itemState;  // the item's animator afterwards
    };
    // The doll carries "Wave" in all four cases. The first therefore shows the area's clip winning
    // over the item's, and the last shows that the ground triggers none. In the third the clip
    // runs one frame after the drop, while the doll is still falling.
    const Case cases[] = {
        {"area clip on a point", {-6, 3, 0}, true, "Sit"},
        {"item clip in an area without points", {-1, -2, 0}, false, "Wave"},
        {"item clip falling into an area without points", {-1, 3, 0}, false, "Wave"},
        {"item clip on the ground: none", {8, -4, 0}, false, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.areaClip) tableArea->clipToPlay = Clip("Sit");
        Interactable* doll = MakeItem("Doll", {-16, -4, 0});
        doll->animationToTrigger = Clip("Wave");
        auto* animator = doll->gameObject().AddComponent<Animator>();
        animator->controller = Controller();
        GoLive();
        Release(doll, c.at);
        StepFrames(1);
        EXPECT_EQ(animator->currentStateName(), c.itemState);
    }
}

// An area with an animator and an item with a clip skip the move: position, event and freed flag
// are all settled in the drop call. The item's clip then plays on the area's animator, not on the
// item.
TEST_F(DropResolutionTest, AnAnimatedAreaTakesAnItemWithAClipAtOnce) {
    auto* areaAnimator = tableArea->gameObject().AddComponent<Animator>();
    areaAnimator->controller = Controller();
    auto* areaItem = tableArea->gameObject().AddComponent<Interactable>();  // a character's lap, say
    Interactable* cookie = MakeItem("Cookie", {-16, -4, 0});
    cookie->animationToTrigger = Clip("Hold");
    GoLive();
    std::vector<GameObject*> placedOn;
    tableArea->SubscribeOnObjectPlaced(room, [&](GameObject* point) { placedOn.push_back(point); });

    Release(cookie, {-6.3f, -2.2f, 0});
    EXPECT_FALSE(ItemMover::stop) << "free at once";
    EXPECT_EQ(cookie->gameObject().position(), tablePoints[1]->position()) << "snapped, not moved";
    EXPECT_EQ(placedOn, (std::vector<GameObject*>{tablePoints[1]}));
    EXPECT_FALSE(areaItem->isAllowToChangeAnimation);
    StepFrames(1);
    EXPECT_EQ(areaAnimator->currentStateName(), "Hold");
    // Outlasts a normal 0.25 s move, so a move started in spite of the snap would show here as a
    // second event.
    Step(0.3f);
    EXPECT_EQ(placedOn.size(), 1u) << "raised once";
    EXPECT_EQ(cookie->gameObject().position(), tablePoints[1]->position());
}

// The same drop as for a snapped item, except that the item may not change animation. It then
// takes the ordinary 15-frame move.
TEST_F(DropResolutionTest, AnItemWithAClipIsNotSnappedWhenItMayNotChangeAnimation) {
    tableArea->gameObject().AddComponent<Animator>()->controller = Controller();
    Interactable* cookie = MakeItem("Cookie", {-16, -4, 0});
    cookie->animationToTrigger = Clip("Hold");
    cookie->isAllowToChangeAnimation = false;
    GoLive();
    Release(cookie, {-6.3f, -2.2f, 0});
    EXPECT_EQ(FramesUntilFree(), kPlaceFrames);
}

TEST_F(DropResolutionTest, AnAreaDrivingItsParentPlaysTheParentsClipAndReturnsItWhenEmptied) {
    GameObject* kid = GameObject::Create("Kid", level);
    kid->SetPosition({16, -4, 0});
    auto* kidAnimator = kid->AddComponent<Animator>();
    kidAnimator->controller = Controller();
    auto* kidItem = kid->AddComponent<Interactable>();
    GameObject* lap = GameObject::Create("Lap", kid);
    lap->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    auto* lapArea = lap->AddComponent<PlacingObjectData>();
    // Two points, of which the teddy takes the first. The clip is held while that first one is
    // occupied, even though the other stays empty.
    lapArea->arrayOfPoints = {GameObject::Create("Knee", lap), GameObject::Create("OtherKnee", lap)};
    // Sends the clip to the animator given in MyParent, here the kid's, instead of one on the lap
    // itself. The kid's own item is barred from changing animation for as long as the clip is
    // held.
    lapArea->UseAnimattorOfParent = true;
    lapArea->MyParent = kidAnimator;
    lapArea->clipToPlay = Clip("Hold");
    Interactable* teddy = MakeItem("Teddy", {-16, -4, 0});
    teddy->arrayOfAreasToCollideWith = {lap->GetComponent<Collider2D>()};
    GoLive();
    LogCapture log;

    Release(teddy, {16, -4, 0});
    EXPECT_EQ(teddy->gameObject().parent(), lapArea->arrayOfPoints[0].get());
    EXPECT_FALSE(lapArea->ForOnceTimeCalling);
    EXPECT_FALSE(kidItem->isAllowToChangeAnimation);
    StepFrames(1);
    EXPECT_EQ(kidAnimator->currentStateName(), "Hold") << "as soon as it is placed";
    Step(0.5f);
    EXPECT_EQ(kidAnimator->currentStateName(), "Hold") << "while the first point is occupied";
    EXPECT_FALSE(log.Contains("Calling From Placing Area"));

    // Nothing tells the area that the teddy has left; detaching it is all that happens. The area
    // has to notice the empty point in the frames that follow.
    teddy->gameObject().SetParent(nullptr);  // picked up
    StepFrames(3);
    EXPECT_EQ(kidAnimator->currentStateName(), "Idle");
    EXPECT_TRUE(kidItem->isAllowToChangeAnimation);
    EXPECT_TRUE(lapArea->ForOnceTimeCalling);
    size_t calls = 0;
    // Three frames pass with the point empty, yet the line may appear once only: the return to
    // "Idle" is a single event, not something repeated per frame.
    for (const LogLine& l : log.lines) calls += l.text == "Calling From Placing Area";
    EXPECT_EQ(calls, 1u);
}

}  // namespace

// ---------------------------------------------------------------- with the drag controller

class DropThroughDragControllerTest : public DropResolutionTest {
protected:
    // Runs again for each case that rebuilds the room. The base has to come first, since camera
    // and controller are attached to the room it creates.
    void SetUp() override {
        DropResolutionTest::SetUp();
        GameObject* cameraObject = GameObject::Create("Main Camera", room);
        // Camera::main() looks the camera up by this tag, and ScreenOf depends on it.
        cameraObject->tag = "MainCamera";
        cameraObject->SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>()->orthographicSize = 6;
        mover = room->AddComponent<ItemMover>();
        mover->isScalingEffectUse = false;
    }
    Vector3 ScreenOf(const GameObject* go) const {
        return Camera::main()->WorldToScreenPoint(go->position());
    }
    ItemMover* mover = nullptr;
};

TEST_F(DropThroughDragControllerTest, TheControllerIsFreeAgainWhenTheItemReachesItsPoint) {
    Interactable* mug = MakeItem("Mug", {8, -4, 0});
    GoLive();
    // Raises the touch events directly, with the screen position of the mug, so the test controls
    // the exact frame of press and release.
    game::MainScript::OnMouseDown.Raise(ScreenOf(&mug->gameObject()));
    ASSERT_EQ(ItemMover::selectedItem.get(), &mug->gameObject());
    StepFrames(1);
    mug->gameObject().SetPosition({-5.8f, -1.8f, 0});  // dragged over the table, near its middle point
    game::MainScript::OnMouseEnded.Raise();

    // 0.05 s until the drop starts (3 frames), then the 0.25 s move, whose
    // first step is taken in the frame after the drop: 15 whole frames of moving.
    StepFrames(2);
    EXPECT_EQ(ItemMover::selectedItem.get(), &mug->gameObject()) << "still held during the release wait";
    StepFrames(1);
    EXPECT_FALSE(ItemMover::selectedItem);
    EXPECT_EQ(mug->gameObject().parent(), tablePoints[1]);
    EXPECT_EQ(mug->gameObject().position(), Vector3(-5.8f, -1.8f, 0)) << "has not moved in the frame of its drop";
    // Counted from the release, the controller is free after 3 + 15 = 18 frames. Splitting the
    // last 15 into 14 and 1 catches an end that is one frame early as well as one that is late.
    StepFrames(kPlaceFrames - 1);
    EXPECT_TRUE(ItemMover::stop);
    StepFrames(1);
    EXPECT_FALSE(ItemMover::stop);
    EXPECT_EQ(mug->gameObject().position(), tablePoints[1]->position());
}

TEST_F(DropThroughDragControllerTest, AnItemSentHomeGetsBackTheAreasItCarries) {
    // A tray with a seat on it. Picking the tray switches the seat off (nothing may
    // be dropped onto a held item); when the tray goes back to where it started,
    // the seat must take items again.
    struct Case {
        const char* name;
        Vector3 letGoAt;
        // A function rather than a value, because it must act on the locker of the room built for
        // this case. It runs after SetUp and before GoLive.
        std::function<void()> before;
    };
    const Case cases[] = {
        {"let go where there is no ground below", {30, 2, 0}, [] {}},
        {"let go on an area that sends back what touches it", {4, -2, 0},
         [this] {
             // In the fixture's room the locker is disabled and items fall through it, so it has
             // to be switched on before it can send anything back.
             lockerArea->SetEnabled(true);
             lockerArea->isTouchedObjectReset = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Interactable* trayItem = MakeItem("ServingTray", {8, -4, 0});
        GameObject* seatObject = GameObject::Create("Seat", &trayItem->gameObject());
        seatObject->SetLocalPosition({0, 0.5f, 0});
        auto* seatBox = seatObject->AddComponent<BoxCollider2D>();
        seatBox->SetSize({1, 0.5f});
        seatBox->SetTrigger(true);
        auto* seat = seatObject->AddComponent<PlacingObjectData>();
        seat->arrayOfPoints = {GameObject::Create("Point", seatObject)};
        c.before();
        GoLive();

        Vector3 from = ScreenOf(&trayItem->gameObject());
        // Goes through the input layer, unlike a raised event, so picking, dragging and releasing
        // run as they do for a real finger. The frame after each step lets the controller handle
        // it before the next one.
        Input::FingerDown(0, {from.x, from.y});
        StepFrames(1);
        ASSERT_EQ(ItemMover::selectedItem.get(), &trayItem->gameObject());
        EXPECT_FALSE(seatBox->enabled()) << "switched off while the tray is held";
        Vector3 to = Camera::main()->WorldToScreenPoint(c.letGoAt);
        Input::FingerMove(0, {to.x, to.y});
        StepFrames(1);
        Input::FingerUp(0, {to.x, to.y});
        StepFrames(1);
        // Covers the 0.05 s release wait plus the 0.25 s move onto the sending-back area, 0.3 s in
        // all.
        Step(0.6f);
        // The three checks before the last are preconditions: the seat's collider says something
        // about going home only if the tray has really been let go and is back at its start.
        ASSERT_FALSE(ItemMover::stop);
        ASSERT_EQ(trayItem->gameObject().parent(), level) << "the tray went home";
        EXPECT_EQ(trayItem->gameObject().position(), Vector3(8, -4, 0));
        EXPECT_TRUE(seatBox->enabled()) << "the seat takes items again";
    }
}
