// Characters: the drop onto floors and seats, the reset to the bar or the
// pick-up position, poses kept through hiding, the arm order and the wardrobe.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ItemMover.h"
#include "items/characters/CharacterManager.h"
#include "items/Interactable.h"
#include "items/PlacingObjectData.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/physics/Collider2D.h"
#include "platform/base/Log.h"
#include "platform/scene/Project.h"
#include "platform/render/SpriteSkin.h"
#include "support/CharacterFixture.h"

using engine::GameObject;
using engine::Vector3;
using game::CharacterManager;
using game::ItemMover;

namespace {

// Tolerance in world units for positions and scales that come out of float moves; an exact compare
// would fail on rounding alone.
constexpr float kEps = 1e-3f;

// A long floor at y = -4 (its pivot is the standing line), inside "Room1".
const char* const kFloor = R"({ "name": "Room1", "children": [
    { "name": "Floor", "tag": "Ground", "position": [0, -4],
      "components": [ { "type": "BoxCollider2D", "size": [40, 0.4] } ] } ] })";

// A seat area at (0, -1) with one point; `fields` adds PlacingObjectData fields,
// `pointChildren` objects on its point (a taken seat).
std::string Seat(const std::string& fields = "", const std::string& pointChildren = "") {
    // The component object is left open at the end of this piece so that further fields can follow
    // arrayOfPoints before the next piece closes it. The trigger is 2 by 0.5 around (0, -1), so it
    // covers x from -1 to 1 and y from -1.25 to -0.75; the release points in the tests are chosen
    // against these edges.
    std::string s = R"({ "name": "Seat", "position": [0, -1],
      "components": [ { "type": "PlacingObjectData", "arrayOfPoints": ["Seat/Point"])";
    // The comma is added here, so callers pass bare fields without a leading one, and an empty
    // string leaves valid JSON.
    if (!fields.empty()) s += ", " + fields;
    s += R"( }, { "type": "BoxCollider2D", "isTrigger": true, "size": [2, 0.5] } ],
      "children": [ { "name": "Point")";
    // Any child makes the point count as taken. With no children the key is left out altogether.
    if (!pointChildren.empty()) s += R"(, "children": [)" + pointChildren + "]";
    // Closes Point, the children array and Seat, in that order.
    return s + " } ] }";
}

// A character standing in the room (not in the bar) that may go onto the seat.
std::string RoomCharacter(const std::string& name, Vector3 at, const std::string& managerFields = "",
                          const std::string& areas = R"(["Seat"])") {
    // `areas` is pasted in as a raw JSON array of object paths. "[]" gives a character that no
    // seat can take, which leaves only the ground to catch it.
    std::string fields = R"("isInCharacterBar": false, "arrayOfAreasToCollideWith": )" + areas;
    if (!managerFields.empty()) fields += ", " + managerFields;
    // The empty path in the override addresses the character's root object, where the
    // CharacterManager sits. The braces opened here are closed after the joined fields, so
    // `managerFields` must be bare "key": value pairs.
    return CharacterFixture::CharacterJson(
        name, at, R"("overrides": [ { "path": "", "component": "CharacterManager", "fields": {)" + fields + "} } ]");
}

// True when no hand has its collider off, so an empty arrayOfHands passes as well. Every hand must
// carry a Collider2D, because the result of GetComponent is used without a check.
bool HandsEnabled(const CharacterManager& c) {
    for (const auto& hand : c.arrayOfHands)
        if (!hand->GetComponent<engine::Collider2D>()->enabled()) return false;
    return true;
}

// Not the negation of HandsEnabled: with one hand on and one off both return false, so a
// half-switched character fails either expectation.
bool HandsDisabled(const CharacterManager& c) {
    for (const auto& hand : c.arrayOfHands)
        if (hand->GetComponent<engine::Collider2D>()->enabled()) return false;
    return true;
}

// Compares the whole text of a line and counts repeats, which lets a test tell one reset from two.
size_t CountLines(const engine::LogCapture& log, const std::string& text) {
    return static_cast<size_t>(std::count_if(log.lines.begin(), log.lines.end(),
                                             [&](const engine::LogLine& l) { return l.text == text; }));
}

}  // namespace

// Adds nothing of its own; it gives the suite its name and takes the loading, dragging and
// stepping helpers from CharacterFixture.
class CharacterManagerTest : public CharacterFixture {};

TEST_F(CharacterManagerTest, LetGoOnTheFloorStaysThereAsAChildOfTheFloorsParent) {
    // The floor's box is 0.4 high around y = -4, so it spans -4.2 to -3.8, and the release at y =
    // -4.05 lies inside it. The character is therefore on the ground at once and has nothing to
    // fall through.
    LoadRoom(std::string(kFloor) + ",\n" + RoomCharacter("Officer", {0, -4, 0}, "", "[]"));
    GameObject* officer = Find("Officer");
    auto* manager = officer->GetComponent<CharacterManager>();

    // Created after the load, so that only lines written during the drag are looked at.
    engine::LogCapture log;
    DragTo(*officer, {3, -4.05f, 0});

    EXPECT_TRUE(log.Contains("OnGround"));
    // Let go directly on the floor, the character becomes a sibling of Floor. After a fall it
    // becomes a child of Floor itself, as the next test expects.
    EXPECT_EQ(officer->parent(), Find("Room1"));
    EXPECT_NEAR(officer->position().x, 3, kEps);
    // The height is kept as released, not snapped to the floor's pivot at -4.
    EXPECT_NEAR(officer->position().y, -4.05f, kEps);
    EXPECT_FALSE(manager->isInCharacterBar);
    EXPECT_TRUE(HandsEnabled(*manager)) << "a character on the ground takes items in its hands";
    // `stop` and `selectedItem` are static, shared by everything that can be dragged. No fall is
    // needed here, so both must be clear without a single Step after the release.
    EXPECT_FALSE(ItemMover::stop);
    EXPECT_FALSE(ItemMover::selectedItem);
}

TEST_F(CharacterManagerTest, LetGoAboveAFullSeatFallsToTheFloorOverHalfASecond) {
    // The child "Taken" fills the only point of the seat, so a release right on the seat has to
    // pass it by.
    LoadRoom(std::string(kFloor) + ",\n" + Seat("", R"({ "name": "Taken" })") + ",\n" +
             RoomCharacter("Officer", {5, -4, 0}));
    GameObject* officer = Find("Officer");

    engine::LogCapture log;
    DragTo(*officer, {0, -1, 0});
    EXPECT_TRUE(log.Contains("detectedGround Floor"));
    EXPECT_TRUE(ItemMover::stop) << "busy until the fall ends";

    // Halfway through a fall from -1 to -4. The bounds stand 0.1 inside both ends, so they prove
    // that the character is on its way without fixing the curve of the movement.
    Step(0.25f);
    EXPECT_LT(officer->position().y, -1.1f);
    EXPECT_GT(officer->position().y, -3.9f);

    // 0.25 + 0.3 = 0.55 s, just past the half second of the fall.
    Step(0.3f);
    EXPECT_NEAR(officer->position().y, -4, kEps);
    EXPECT_NEAR(officer->position().x, 0, kEps);
    EXPECT_EQ(officer->parent(), Find("Room1/Floor")) << "the fall ends as a child of the ground object itself";
    // Still one child, the one that was there before: the character was never left on the point.
    EXPECT_EQ(Find("Seat/Point")->childCount(), 1u);
    EXPECT_FALSE(ItemMover::stop);
}

TEST_F(CharacterManagerTest, HoldingAnAnimationDrivingItemIgnoresSeatsAndLandsOnGround) {
    // The seat is free this time, so the flag alone makes the difference. It is set directly in
    // the scene; no item has to be put into a hand.
    LoadRoom(std::string(kFloor) + ",\n" + Seat() + ",\n" +
             RoomCharacter("Officer", {5, -4, 0}, R"("isAllowToChangeAnimation": false)"));
    GameObject* officer = Find("Officer");

    DragTo(*officer, {0, -1, 0});
    // Longer than the 0.5 s fall, so the end state can be checked in one go.
    Step(0.6f);

    EXPECT_EQ(Find("Seat/Point")->childCount(), 0u);
    EXPECT_EQ(officer->parent(), Find("Room1/Floor"));
    EXPECT_NEAR(officer->position().y, -4, kEps);
    EXPECT_FALSE(ItemMover::stop);
}

TEST_F(CharacterManagerTest, SeatWithAPoseClipPlaysItAndTheCharacterKeepsItWhenHiddenAndShown) {
    LoadRoom(std::string(kFloor) + ",\n" + Seat(R"("clipToPlay": "animations/character.json#Sit")") + ",\n" +
             RoomCharacter("Officer", {5, -4, 0}));
    GameObject* officer = Find("Officer");
    auto* manager = officer->GetComponent<CharacterManager>();
    auto* animator = officer->GetComponent<engine::Animator>();

    // Released 0.3 to the right of the point and 0.1 below it, so that the later check for (0, -1)
    // shows a real move and not just the release position.
    DragTo(*officer, {0.3f, -1.1f, 0});
    EXPECT_TRUE(ItemMover::stop) << "busy until the move onto the point ends";
    // The move onto the point takes 0.25 s; 0.3 s leaves a small margin.
    Step(0.3f);

    EXPECT_EQ(officer->parent(), Find("Seat/Point"));
    EXPECT_NEAR(officer->position().x, 0, kEps);
    EXPECT_NEAR(officer->position().y, -1, kEps);
    EXPECT_TRUE(manager->ChildOfPAO);
    EXPECT_TRUE(HandsDisabled(*manager)) << "a seated character takes no items in its hands";
    EXPECT_EQ(animator->currentStateName(), "Sit");
    // This recorded name is what the character goes back to when it is shown again, so it has to
    // be stored as soon as the seat's clip plays.
    EXPECT_EQ(manager->myClipOnDisable(), "Sit");
    EXPECT_FALSE(ItemMover::stop);

    // Started only after the seating, so that "Character Sit" can come from nothing but the hiding
    // and showing below.
    engine::LogCapture log;
    officer->SetActive(false);
    StepFrames(2);
    officer->SetActive(true);
    StepFrames(2);
    EXPECT_EQ(animator->currentStateName(), "Sit");
    EXPECT_TRUE(log.Contains("Character Sit"));

    // Picked up again, the pose recorded is the idle one.
    DragTo(*officer, {4, -4, 0});
    // Drops the lines of the second drag, so the idle line must come from the second time the
    // character is shown.
    log.Clear();
    officer->SetActive(false);
    StepFrames(1);
    officer->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(log.Contains("Character Idle"));
}

// No pose recorded yet (never picked up nor placed): shown outside the bar, the
// character takes the idle pose, the first clip of its controller.
TEST_F(CharacterManagerTest, ShownOutsideTheBarBeforeAnyPoseWasRecordedTakesTheIdlePose) {
    LoadRoom(std::string(kFloor) + ",\n" + RoomCharacter("Officer", {0, -4, 0}, "", "[]"));
    GameObject* officer = Find("Officer");
    auto* animator = officer->GetComponent<engine::Animator>();
    // The precondition of the whole test: with a pose already recorded, it would take the other
    // path.
    ASSERT_EQ(officer->GetComponent<CharacterManager>()->myClipOnDisable(), "");
    // Moves the animator away from its default state. Had it stayed on "Idle", the check at the
    // end would also pass if showing the character did nothing.
    animator->Play("Lie");
    StepFrames(1);

    engine::LogCapture log;
    officer->SetActive(false);
    StepFrames(1);
    officer->SetActive(true);
    StepFrames(1);

    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(log.Contains("Character Idle"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "no state named \"\" is asked for";
}

TEST_F(CharacterManagerTest, InTheBarTheEnableStepPlaysNothing) {
    // Uses the plain template, not RoomCharacter, because RoomCharacter sets isInCharacterBar to
    // false.
    LoadRoom(CharacterJson("Officer", {0, -4, 0}));
    GameObject* officer = Find("Officer");
    auto* animator = officer->GetComponent<engine::Animator>();
    ASSERT_TRUE(officer->GetComponent<CharacterManager>()->isInCharacterBar);

    engine::LogCapture log;
    officer->SetActive(false);
    officer->SetActive(true);
    StepFrames(1);
    // "Character " is the start shared by the pose lines "Character Sit" and "Character Idle", so
    // neither may appear.
    EXPECT_FALSE(log.Contains("Character "));
    EXPECT_EQ(animator->currentStateName(), "Idle") << "the animator's own default state";
}

// Where the character is let go decides what takes it: a seat within 0.15 of
// its pivot (switched off or not), else a seat or a bench straight below. A
// point is reached by a world move over 0.25 s; a bench without points by a
// 0.5 s fall to its y, and only then is the drag controller free.
TEST_F(CharacterManagerTest, WhereTheCharacterIsLetGoDecidesWhatTakesIt) {
    // Same place and trigger size as the seat but with no arrayOfPoints, so the character has no
    // point to move to and becomes a child of the bench itself.
    const std::string bench = R"({ "name": "Bench", "position": [0, -1],
      "components": [ { "type": "PlacingObjectData" },
                      { "type": "BoxCollider2D", "isTrigger": true, "size": [2, 0.5] } ] })";
    struct Case {
        const char* name;
        bool toBench;      // the bench instead of the seat
        bool areaOff;      // the seat's PlacingObjectData switched off
        Vector3 letGoAt;
        const char* parent;
        float busyUntil;   // seconds after the release until ItemMover::stop clears
    };
    // In the first case x = 1.12 lies 0.12 outside the trigger's right edge at 1, so only the 0.15
    // reach can find the seat. The two cases at y = 2 are 3 units above the area, far beyond that
    // reach, and need the search straight below.
    const Case cases[] = {
        {"beside the seat, within 0.15", false, false, {1.12f, -1, 0}, "Seat/Point", 0.25f},
        {"on a seat whose area is off", false, true, {0.3f, -1.1f, 0}, "Seat/Point", 0.25f},
        {"high above the seat", false, false, {0.3f, 2, 0}, "Seat/Point", 0.25f},
        {"high above a bench", true, false, {0.3f, 2, 0}, "Bench", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh scene, with its own SetUp and TearDown inside the loop.
        SetUp();
        LoadRoom(std::string(kFloor) + ",\n" + (c.toBench ? bench : Seat()) + ",\n" +
                 RoomCharacter("Officer", {5, -4, 0}, "", c.toBench ? R"(["Bench"])" : R"(["Seat"])"));
        GameObject* officer = Find("Officer");
        // Only the component is switched off; the seat's object and its collider stay active, and
        // the character must still be taken.
        if (c.areaOff) Get<game::PlacingObjectData>("Seat")->SetEnabled(false);

        DragTo(*officer, c.letGoAt);
        // The parent changes at the release, before the move has run; the same check after the
        // move makes sure that it stays.
        EXPECT_EQ(officer->parent(), Find(c.parent));
        // Checks on both sides of the limit. For a point this is 0.15 s, still busy, then 0.30 s,
        // free; for the bench 0.40 s and then 0.55 s.
        Step(c.busyUntil - 0.1f);
        EXPECT_TRUE(ItemMover::stop) << "busy while it moves";
        Step(0.15f);
        EXPECT_FALSE(ItemMover::stop);
        EXPECT_EQ(officer->parent(), Find(c.parent));
        EXPECT_NEAR(officer->position().y, -1, kEps);
        // A point pulls the character to its own x, 0. The bench only lets it fall, so it keeps
        // the x of the release, 0.3.
        EXPECT_NEAR(officer->position().x, c.toBench ? 0.3f : 0, kEps);
        TearDown();
    }
    // The loop ends with a TearDown, and gtest calls TearDown once more after the test body. This
    // SetUp gives that last call something to take down.
    SetUp();
}

// A seat that asks for it makes the character let go of what it holds; each
// item then falls to its own place (here the floor). Without it the item stays.
TEST_F(CharacterManagerTest, SeatWithResetHandItemsOnPlaceDropsTheHeldItems) {
    struct Case {
        const char* seatFields;
        bool itemLeavesHand;
    };
    // The second case is the control: the same scene without the field, where the cup has to stay
    // in the hand.
    for (const Case& c : {Case{R"("ResetHandItemsOnPlace": true)", true}, Case{"", false}}) {
        SCOPED_TRACE(c.seatFields);
        SetUp();
        // The cup starts at x = -8, well away from the seat and the character. Its box is 0.9 high
        // with an offset of 0.45, so the bottom edge lies on the pivot and the cup stands at the
        // floor's y.
        LoadRoom(std::string(kFloor) + ",\n" + Seat(c.seatFields) + ",\n" + RoomCharacter("Officer", {5, -4, 0}) +
                 R"(,
            { "name": "Cup", "position": [-8, -4],
              "components": [ { "type": "SpriteRenderer", "sprite": {"path": "art/kitchen/cup.svg", "pivot": [0.5, 0]} },
                              { "type": "BoxCollider2D", "size": [1, 0.9], "offset": [0, 0.45] },
                              { "type": "Interactable" } ] })");
        GameObject* officer = Find("Officer");
        GameObject* cup = Find("Cup");
        GameObject* handPoint = Find("Officer/SpriteMeshes/LeftArm_2/PlacingObjectForLeftHand/Point");
        // Puts the cup into the hand by hand, without a drag: parent, local pose, a shrunken scale
        // and the ChildOfPAO flag. The parent comes first because the local values are relative to
        // it.
        cup->SetParent(handPoint);
        cup->SetLocalPosition({0, 0, 0});
        cup->SetLocalScale({0.5f, 0.5f, 0.5f});
        cup->GetComponent<game::Interactable>()->ChildOfPAO = true;

        DragTo(*officer, {0, -1, 0});
        Step(0.6f);

        ASSERT_EQ(officer->parent(), Find("Seat/Point"));
        if (c.itemLeavesHand) {
            EXPECT_EQ(handPoint->childCount(), 0u);
            // Room1 is the parent of Floor, so a fallen item ends up beside the floor object,
            // unlike a fallen character, which becomes its child.
            EXPECT_EQ(cup->parent(), Find("Room1")) << "the cup fell to the floor";
            EXPECT_NEAR(cup->position().y, -4, kEps);
            // The scale was set to 0.5 in the hand, so a value of 1 shows that leaving the hand
            // restored it.
            EXPECT_NEAR(cup->localScale().x, 1, kEps) << "its own scale again";
        } else {
            EXPECT_EQ(cup->parent(), handPoint);
        }
        EXPECT_FALSE(ItemMover::stop);
        TearDown();
    }
    SetUp();
}

// Let go where nothing tagged "Ground" lies below. Picked out of the bar (at
// y <= -5.14): back onto the nearest free standing point. Picked up higher:
// back to the pick-up position and dropped once more from there; if that drop
// finds nothing too, the character stays there.
TEST_F(CharacterManagerTest, NothingBelowSendsTheCharacterBackToTheBarOrItsPickUpPosition) {
    struct Case {
        const char* name;
        std::string objects;   // besides the bar
        const char* picked;    // path of the character taken
        bool openBar;
        Vector3 letGoAt;
        const char* parent;    // expected parent path ("" for none)
        Vector3 position;      // expected world position
        bool inBar;
        size_t resets;         // "Resetting the Character Position." lines
    };
    // In the first case Chef leaves P0 and ends on P2, not on its old place. The ledge spans x
    // from 4.5 to 7.5, so a release at x = -6 finds nothing; one reset to (6, -4) finds the ledge,
    // and Shelf, its parent, takes the character. In the air the retry from (6, 2) fails too,
    // which gives the second reset.
    const Case cases[] = {
        {"picked out of the bar", "", "Bar/P0/Chef", true, {6, 3, 0}, "Bar/P2", {2, -5.8f, 0}, true, 1},
        {"picked up on a ledge", R"({ "name": "Shelf", "children": [
             { "name": "Ledge", "tag": "Ground", "position": [6, -4],
               "components": [ { "type": "BoxCollider2D", "size": [3, 0.4] } ] } ] },
           )" + RoomCharacter("Officer", {6, -4, 0}, "", "[]"),
         "Officer", false, {-6, -4, 0}, "Shelf", {6, -4, 0}, false, 1},
        {"picked up in the air, nothing there either", RoomCharacter("Officer", {6, 2, 0}, "", "[]"), "Officer", false,
         {-6, 2, 0}, "", {6, 2, 0}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // kFloor is left out on purpose: a floor 40 units wide would catch every one of these
        // releases. The bar is loaded in all cases, also for characters that never stood in it.
        std::string objects = BarJson(3, {CharacterJson("Chef", {0, 0, 0}), CharacterJson("Child", {0, 0, 0})});
        if (!c.objects.empty()) objects += ",\n" + c.objects;
        LoadRoom(objects);
        if (c.openBar) OpenBar();
        GameObject* character = Find(c.picked);
        ASSERT_NE(character, nullptr);
        auto* manager = character->GetComponent<CharacterManager>();

        // Must be in place before the drag, because the number of resets is counted exactly.
        engine::LogCapture log;
        DragTo(*character, c.letGoAt);
        Step(0.6f);

        // `*c.parent` reads the first character of the path; for "" that is the terminating zero,
        // so the character is expected to have no parent.
        EXPECT_EQ(character->parent(), *c.parent ? Find(c.parent) : nullptr);
        EXPECT_NEAR(character->position().x, c.position.x, kEps);
        EXPECT_NEAR(character->position().y, c.position.y, kEps);
        EXPECT_EQ(manager->isInCharacterBar, c.inBar);
        EXPECT_EQ(CountLines(log, "Resetting the Character Position."), c.resets);
        EXPECT_EQ(character->localScale(), (Vector3{0.7f, 0.7f, 1})) << "the bar's scale, whatever the retry gave";
        if (c.inBar) {
            // A character back in the bar must be drawn in the bar's layer with all its parts, so
            // each skin is checked and a failure names the part by its path.
            for (auto* skin : character->GetComponentsInChildren<engine::SpriteSkin>(true))
                EXPECT_EQ(skin->sortingLayerName, "Character_Layer") << skin->gameObject().Path();
        }
        EXPECT_FALSE(ItemMover::stop);
        TearDown();
    }
    SetUp();
}

// ChangeLeftHandSorting / ChangeRightHandSorting share one guard: after either
// acted, neither acts again until ResetMyAnimatorEventValues. The template's
// pictures span orders 0 (RightArm_2) to 7 (the faces).
TEST_F(CharacterManagerTest, ArmOrderEventsActOnceUntilReset) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, int>> calls;  // 'L', 'R' with the argument; 'X' = ResetMyAnimatorEventValues
        int left, right;                          // resulting orders of LeftArm_2 and RightArm_2
    };
    // In front means one above the highest order in use: 7 + 1 = 8 for the left arm, and after a
    // reset 8 + 1 = 9 for the right. Behind means one below the lowest: 0 - 1 = -1. In "same arm
    // twice" the second call would move the arm behind, so the 8 shows that it was ignored. An arm
    // that is not moved keeps its authored order, 1 on the left and 0 on the right.
    const Case cases[] = {
        {"left in front", {{'L', 1}}, 8, 0},
        {"second event ignored", {{'L', 1}, {'R', 1}}, 8, 0},
        {"same arm twice", {{'L', 1}, {'L', 0}}, 8, 0},
        {"reset in between", {{'L', 1}, {'X', 0}, {'R', 1}}, 8, 9},
        {"behind", {{'L', 0}}, -1, 0},
        {"any other value is behind", {{'R', 5}}, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        LoadRoom(CharacterJson("Officer", {0, -4, 0}));
        auto* manager = Get<CharacterManager>("Officer");
        // Plays the calls in the order listed, since the guard makes the order matter. The number
        // paired with 'X' is not used.
        for (auto [which, arg] : c.calls) {
            if (which == 'L') manager->ChangeLeftHandSorting(arg);
            else if (which == 'R') manager->ChangeRightHandSorting(arg);
            else manager->ResetMyAnimatorEventValues();
        }
        EXPECT_EQ(Get<engine::SpriteSkin>("Officer/SpriteMeshes/LeftArm_2")->sortingOrder, c.left);
        EXPECT_EQ(Get<engine::SpriteSkin>("Officer/SpriteMeshes/RightArm_2")->sortingOrder, c.right);
        TearDown();
    }
    SetUp();
}

TEST_F(CharacterManagerTest, HoldingPoseBringsTheArmToTheFrontThroughItsAnimationEvent) {
    LoadRoom(CharacterJson("Officer", {0, -4, 0}));
    // Starts the pose through the animator and never calls the manager, so the 8 can only come
    // from the event in the clip. The 0.4 s must reach past that event.
    Get<engine::Animator>("Officer")->Play("HoldLeft");
    Step(0.4f);
    EXPECT_EQ(Get<engine::SpriteSkin>("Officer/SpriteMeshes/LeftArm_2")->sortingOrder, 8);
    EXPECT_EQ(Get<engine::SpriteSkin>("Officer/SpriteMeshes/RightArm_2")->sortingOrder, 0);
}

// The worn dress and shoes are the last active entries on the first frame; a
// character wearing nothing keeps -1 (as authored) through its first frame.
TEST_F(CharacterManagerTest, WornDressAndShoesAreTheLastActiveEntries) {
    struct Case {
        const char* name;
        bool body, bodyAlt, shoes, shoesAlt;
        int dress, shoe;
    };
    // The four flags are body, body_alt, shoes and shoes_alt; the expected numbers are positions
    // in the wardrobe lists, 0 for the first entry and 1 for the alternative. With both active the
    // later one wins, so 1 is expected.
    const Case cases[] = {
        {"as the template", true, false, true, false, 0, 0},
        {"the other outfit", false, true, false, true, 1, 1},
        {"two active: the later one", true, true, true, true, 1, 1},
        {"nothing worn", false, false, false, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto active = [](const char* path, bool on) {
            return std::string(R"({ "path": ")") + path + R"(", "active": )" + (on ? "true" : "false") + " }";
        };
        // One override per garment, written for true as well as false, so no case depends on what
        // the template has switched on.
        LoadRoom(CharacterJson("Officer", {0, -4, 0},
                               R"("overrides": [ { "path": "", "component": "CharacterManager", "fields": { "willChangeDress": false } }, )" +
                                   active("SpriteMeshes/body", c.body) + ", " + active("SpriteMeshes/body_alt", c.bodyAlt) +
                                   ", " + active("SpriteMeshes/shoes", c.shoes) + ", " +
                                   active("SpriteMeshes/shoes_alt", c.shoesAlt) + " ]"));
        auto* manager = Get<CharacterManager>("Officer");
        // Read right after the load with no Step in between, so the numbers must already be set
        // when LoadRoom returns.
        EXPECT_EQ(manager->currentDressNumber, c.dress);
        EXPECT_EQ(manager->currentShoesNumber, c.shoe);
        TearDown();
    }
    SetUp();
}

TEST_F(CharacterManagerTest, ChangingTheDressShowsOnlyThatOneAndLeavesTheNumberToTheCaller) {
    LoadRoom(CharacterJson("Officer", {0, -4, 0}));
    auto* manager = Get<CharacterManager>("Officer");
    // 1 is the index of the alternative outfit; the template wears index 0 of both lists.
    manager->ChangeMyDressTo(1);
    manager->ChangeMyShoesTo(1);
    EXPECT_FALSE(Find("Officer/SpriteMeshes/body")->activeSelf());
    EXPECT_TRUE(Find("Officer/SpriteMeshes/body_alt")->activeSelf());
    EXPECT_FALSE(Find("Officer/SpriteMeshes/shoes")->activeSelf());
    EXPECT_TRUE(Find("Officer/SpriteMeshes/shoes_alt")->activeSelf());
    // Still 0 although entry 1 is now shown: code that changes the outfit has to store the new
    // number itself, or the number and the picture no longer agree.
    EXPECT_EQ(manager->currentDressNumber, 0);
    EXPECT_EQ(manager->currentShoesNumber, 0);
}

TEST_F(CharacterManagerTest, TemplateIsACompleteCharacter) {
    LoadRoom(CharacterJson("Officer", {0, -4, 0}));  // the scene rules pass, or the load fails the test
    GameObject* officer = Find("Officer");
    auto* manager = officer->GetComponent<CharacterManager>();
    EXPECT_EQ(officer->tag, "Character");
    EXPECT_EQ(officer->layer, engine::Project::NameToLayer("InteractableObject"));
    // An ASSERT, because the next lines index both entries. The order counts too: left hand first,
    // then right.
    ASSERT_EQ(manager->arrayOfHands.size(), 2u);
    EXPECT_EQ(manager->arrayOfHands[0]->name, "PlacingObjectForLeftHand");
    EXPECT_EQ(manager->arrayOfHands[1]->name, "PlacingObjectForRightHand");
    for (const auto& grip : manager->arrayOfPointsForExercise) EXPECT_TRUE(grip);
    EXPECT_TRUE(manager->Smile && manager->Sad && manager->Surprize && manager->Normal);
    auto* animator = officer->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator->controller);
    // The idle pose is taken as the first clip of the controller, so another clip at the front
    // would change the pose a character falls back to.
    EXPECT_EQ(animator->controller->clips().front()->name, "Idle");
    // The other tests ask for some of these states by name, so renaming one in the controller
    // breaks them as well.
    for (const char* pose : {"Sit", "Lie", "HoldLeft", "HoldRight"}) EXPECT_TRUE(animator->HasState(pose)) << pose;
}

// The validator's rules name what a broken character or bar lacks.
TEST_F(CharacterManagerTest, SceneRulesReportBrokenCharactersAndBars) {
    struct Case {
        const char* name;
        std::string objects;
        const char* message;
    };
    // Overrides fields on the root's CharacterManager and leaves the rest of the template as it
    // is, so each case spoils one thing.
    auto managerFields = [](const std::string& fields) {
        return R"("overrides": [ { "path": "", "component": "CharacterManager", "fields": {)" + fields + "} } ]";
    };
    // Each case keeps clear of the neighbouring rules. "Hand without area" still lists two hands
    // but points one at the inner Point, so the number of entries is right and only the component
    // is lacking. "Bar too small" joins two characters into one list entry, which puts both on the
    // single standing point.
    const Case cases[] = {
        {"two voices", CharacterJson("Officer", {0, 0, 0}, managerFields(R"("CharacterVoices": ["sounds/voices/officer_1.wav", "sounds/voices/officer_2.wav"])")),
         "at least three CharacterVoices"},
        {"hand without area",
         CharacterJson("Officer", {0, 0, 0},
                       managerFields(R"("arrayOfHands": ["Officer/SpriteMeshes/LeftArm_2/PlacingObjectForLeftHand/Point", "Officer/SpriteMeshes/RightArm_2/PlacingObjectForRightHand"])")),
         "carries no PlacingObjectData"},
        {"one hand", CharacterJson("Officer", {0, 0, 0}, managerFields(R"("arrayOfHands": ["Officer/SpriteMeshes/LeftArm_2/PlacingObjectForLeftHand"])")),
         "exactly two entries"},
        {"two dresses", CharacterJson("Officer", {0, 0, 0}, R"("overrides": [ { "path": "SpriteMeshes/body_alt", "active": true } ])"),
         "exactly one active dress"},
        {"no shoes", CharacterJson("Officer", {0, 0, 0}, R"("overrides": [ { "path": "SpriteMeshes/shoes", "active": false } ])"),
         "exactly one active pair of shoes"},
        {"bar too small", BarJson(1, {CharacterJson("Chef", {0, 0, 0}) + ", " + CharacterJson("Child", {0, 0, 0})}),
         "1 standing points for 2 characters"},
        {"bar button without Button", BarJson(2, {}, R"("characterPanelTransform": "Background")"), "carries no Button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Returns the errors as a list for the test to inspect, where LoadRoom would fail the test
        // on a broken scene.
        std::vector<std::string> errors = LoadSceneWithErrors(RoomJson(c.objects), "Room");
        // Looks for part of a message in any of the errors, so further errors from the same broken
        // scene do no harm.
        bool found = std::any_of(errors.begin(), errors.end(),
                                 [&](const std::string& e) { return e.find(c.message) != std::string::npos; });
        EXPECT_TRUE(found) << "no error containing \"" << c.message << "\"";
    }
}
