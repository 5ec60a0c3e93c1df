// Thread items, their threads and the two small line components, in a live
// room driven by drags: one thread per item however often it is switched off
// and on, the line's end following the item home, the press that brings the
// threads forward, and a two-point line.
#include <gtest/gtest.h>

#include "core/ItemMover.h"
#include "items/clothing/AttacherObjects.h"
#include "items/clothing/LineDraw.h"
#include "platform/render/LineRenderer.h"
#include "support/ContainerFixture.h"

using engine::GameObject;
using engine::LineRenderer;
using engine::Vector3;
using game::AttacherObjects;

namespace {

// A clothes line with a peg at (0, 3); the hanger hangs below it at (0, 0)
// tied by a thread; a rail at (-6, 0) it may go to; the thread template
// (inactive) with three points.
std::string Line() {
    // The text opens with a comma because it is appended straight after the floor object that
    // ContainerFixture::Floor() returns, so both belong to one list of objects. The Hook is a
    // child of the Hanger at (0, 0.4) and moves with it, while the Peg is a sibling and stays put
    // when the Hanger is dragged.
    return ContainerFixture::Floor() + R"(,
    { "name": "Templates", "active": false, "children": [
      { "name": "Thread", "tag": "Thread",
        "components": [ { "type": "LineRenderer" },
                        { "type": "ThreadRenderer",
                          "arrayOfThreadPoints": ["Templates/Thread/A", "Templates/Thread/B", "Templates/Thread/C"] } ],
        "children": [ { "name": "A" }, { "name": "B" }, { "name": "C" } ] } ] },
    { "name": "Rail", "position": [-6, 0],
      "components": [ { "type": "BoxCollider2D", "size": [3, 1] },
                      { "type": "PlacingObjectData", "arrayOfPoints": ["Rail/P0"] } ],
      "children": [ { "name": "P0" } ] },
    { "name": "ClothesLine", "children": [
      { "name": "Peg", "position": [0, 3] },
      { "name": "Hanger", "position": [0, 0],
        "components": [ { "type": "SpriteRenderer", "sprite": "art/kitchen/plate.svg" },
                        { "type": "BoxCollider2D", "size": [1.6, 1] },
                        { "type": "ThreadHandler" },
                        { "type": "AttacherObjects", "startingStaticPoint": "ClothesLine/Peg",
                          "endingMovingPoint": "ClothesLine/Hanger/Hook", "ThreadPrefab": "Templates/Thread",
                          "threadColor": [0.9, 0.3, 0.3, 0.5], "threadWidth": 0.12,
                          "arrayOfAreasToCollideWith": ["Rail"] } ],
        "children": [ { "name": "Hook", "position": [0, 0.4] } ] } ] })";
}

class AttacherObjectsTest : public ContainerFixture {
protected:
    void SetUp() override {
        ContainerFixture::SetUp();
        LoadRoom(Line());
        hanger = Find("ClothesLine/Hanger");
        item = hanger->GetComponent<AttacherObjects>();
        // The first test reads the thread with no step of its own, so this time must pass here for
        // the thread to exist by then.
        Step(0.1f);
    }
    // Null when the item has no thread yet, so a test should assert on it before following the
    // pointer.
    LineRenderer* Thread() const { return item->thread() ? item->thread()->line() : nullptr; }
    // The template carries the same tag, yet the tests expect a count of 1 with one item in the
    // room: a template under the inactive Templates object is not counted.
    static size_t Threads() { return GameObject::FindAllWithTag("Thread").size(); }
    void ExpectEndOnHook() {
        // An ASSERT in a helper returns from the helper alone; the calling test goes on, with the
        // failure recorded.
        ASSERT_NE(Thread(), nullptr);
        // Taking the last position keeps the check independent of how many points the template
        // has; with A, B and C it is index 2.
        const Vector3 end = Thread()->GetPosition(Thread()->positionCount() - 1);
        // The hook is reached through the hanger rather than by its path, because the path changes
        // once the hanger is parented to the rail. It relies on Hook being the hanger's first
        // child.
        const Vector3 hook = hanger->GetChild(0)->position();
        EXPECT_NEAR(end.x, hook.x, 1e-3f);
        EXPECT_NEAR(end.y, hook.y, 1e-3f);
    }
    GameObject* hanger = nullptr;
    AttacherObjects* item = nullptr;
};

TEST_F(AttacherObjectsTest, TheThreadRunsFromThePegToTheItemInTheItemsColours) {
    ASSERT_NE(Thread(), nullptr);
    EXPECT_EQ(Threads(), 1u);
    // One position for each of the template's points A, B and C.
    EXPECT_EQ(Thread()->positionCount(), 3);
    EXPECT_NEAR(Thread()->GetPosition(0).y, 3, 1e-3f);
    ExpectEndOnHook();
    EXPECT_NEAR(Thread()->startWidth, 0.12f, 1e-5f);
    EXPECT_NEAR(Thread()->endColor.r, 0.9f, 1e-5f);
    // The scene gives threadColor an alpha of 0.5, so reading 1 here shows that the item's red,
    // green and blue reach the line but its alpha does not.
    EXPECT_EQ(Thread()->startColor.a, 1) << "fully opaque at both ends";
    EXPECT_EQ(Thread()->endColor.a, 1);
    EXPECT_EQ(item->thread()->gameObject().parent(), Find("ClothesLine")) << "it lives where the item lives";
}

TEST_F(AttacherObjectsTest, LetGoAwayFromItsAreasItSlidesHomeWithTheThreadsEndFollowing) {
    const Vector3 home = hanger->localPosition();
    // The rail is 3 wide around x -6, so it covers x -7.5 to -4.5, and a drop at x 5 is well clear
    // of it.
    DragTo(*hanger, {5, 1, 0});
    ExpectEndOnHook();
    // The slide is caught twice: at 0.1 s the hanger must still be on its way from x 5 to x 0, and
    // after another 0.25 s it must have arrived. A slower or faster slide in the item would need
    // these steps changed too.
    Step(0.1f);
    EXPECT_GT(hanger->position().x, 0.5f) << "still sliding";
    ExpectEndOnHook();
    Step(0.25f);
    EXPECT_NEAR(hanger->localPosition().x, home.x, 1e-3f);
    EXPECT_NEAR(hanger->localPosition().y, home.y, 1e-3f);
    EXPECT_EQ(hanger->parent(), Find("ClothesLine"));
    ExpectEndOnHook();
    EXPECT_FALSE(game::ItemMover::stop);
}

TEST_F(AttacherObjectsTest, ItGoesOntoItsOwnAreaWithTheThreadStretchedAfterIt) {
    // The hanger changes parent here while its thread has to stay tied at both ends: position 0 to
    // the peg at y 3, the last position to the hook that is now over the rail.
    DragTo(*hanger, {-6, 0, 0});
    Step(0.3f);
    EXPECT_EQ(hanger->parent(), Find("Rail/P0"));
    EXPECT_NEAR(hanger->position().x, -6, 1e-3f);
    ExpectEndOnHook();
    EXPECT_NEAR(Thread()->GetPosition(0).y, 3, 1e-3f) << "still tied to the peg";
}

TEST_F(AttacherObjectsTest, SwitchingTheItemOffAndOnKeepsOneThreadHiddenWithItAndReanchored) {
    // The first round proves that the thread is anchored again, since the peg really moves then,
    // from (0, 3) to (1, 3.5). The later rounds put it in the same place and show that the count
    // does not grow with repeated switching.
    for (int round = 0; round < 3; ++round) {
        hanger->SetActive(false);
        // The thread hangs under ClothesLine beside the item, so switching the hanger off does not
        // hide it through the hierarchy; the item has to do that itself.
        EXPECT_FALSE(item->thread()->gameObject().activeInHierarchy()) << "hidden with the item";
        // The peg moves while the item is off, so the new place can reach the line only if it is
        // read again when the item comes back.
        Find("ClothesLine/Peg")->SetPosition({1, 3.5f, 0});
        hanger->SetActive(true);
        StepFrames(1);
        EXPECT_EQ(Threads(), 1u) << "round " << round;
        EXPECT_NEAR(Thread()->GetPosition(0).x, 1, 1e-3f) << "tied to where the peg is now";
        ExpectEndOnHook();
    }
    // For the same reason destroying the hanger does not take the thread along as a child would
    // go; the item has to remove it, and the count is read two frames later.
    GameObject::Destroy(hanger);
    StepFrames(2);
    EXPECT_EQ(Threads(), 0u) << "the thread goes with its item";
}

TEST_F(AttacherObjectsTest, APressOnTheItemBringsEveryThreadToTheFront) {
    // Checked before the press, or the test would pass with a thread that had been on the drag
    // layer from the start.
    EXPECT_NE(Thread()->sortingLayerName, "Drag_Layer");
    Press(hanger->position());
    EXPECT_EQ(Thread()->sortingLayerName, "Drag_Layer");
    Lift(hanger->position());
    Step(0.5f);
    EXPECT_EQ(Thread()->sortingLayerName, "Drag_Layer") << "nothing sets it back";
}

class LineDrawTest : public ContainerFixture {};

TEST_F(LineDrawTest, TheStartIsReadOnceAndTheEndFollowsEveryFrame) {
    // The two rounds cover a line loaded with no positions and one loaded with two; both must end
    // up with exactly two.
    for (int positions : {0, 2}) {
        SCOPED_TRACE(positions);
        LoadFreshBrokenRoom(R"({ "name": "Phone", "position": [2, 1] }, { "name": "Receiver", "position": [4, 0] },
            { "name": "Cord", "components": [ { "type": "LineRenderer", "positions": )" +
                      std::string(positions ? "[[0, 0], [0, 0]]" : "[]") + R"( },
              { "type": "LineDraw", "line": "Cord", "StartingPoint": "Phone", "EndingPoint": "Receiver" } ] })");
        auto* line = Get<LineRenderer>("Cord");
        ASSERT_EQ(line->positionCount(), 2) << "a line gets its two positions (the validator refuses fewer)";
        // Both ends move after loading. The start must keep x 2, where Phone stood when the room
        // was loaded, and ignore the move to -3, while the end must go from Receiver's (4, 0) to
        // (5, -2).
        Find("Phone")->SetPosition({-3, 0, 0});
        Find("Receiver")->SetPosition({5, -2, 0});
        StepFrames(1);
        EXPECT_NEAR(line->GetPosition(0).x, 2, 1e-4f);
        EXPECT_NEAR(line->GetPosition(1).x, 5, 1e-4f);
        EXPECT_NEAR(line->GetPosition(1).y, -2, 1e-4f);
    }
}

}  // namespace
