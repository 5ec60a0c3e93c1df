// The bench press (prefabs/station/BenchPress.json): a character dropped on it
// takes the bar's handles into its grip points; taken off, the handles slide
// home, turn upright, take back their draw order, and the bench's collider is
// off until the left handle has turned back.
#include <gtest/gtest.h>

#include <string>

#include "core/ItemMover.h"
#include "items/held/ExerciseRod.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSkin.h"
#include "support/ContainerFixture.h"

using engine::GameObject;
using engine::Vector3;
using game::ExerciseRod;

namespace {

// The same point as the bench's position in the text of Room(); the two must change together, or
// the drags miss the bench.
const Vector3 kBench{0, -4, 0};

std::string Room() {
    // The two offsets differ in both x and y, so handles given each other's offset would be
    // noticed. The officer's list of areas is replaced by the bench, so that a drop there is
    // accepted.
    return ContainerFixture::Floor() +
           R"(, { "prefab": "prefabs/station/BenchPress.json", "name": "BenchPress", "position": [0, -4],
                  "overrides": [ { "path": "", "component": "ExerciseRod", "fields": { "LeftOffset": [0.1, 0.2], "RightOffset": [-0.1, 0.3] } } ] },
              )" + CharacterFixture::CharacterJson("Officer", {6, -4, 0}, R"("overrides": [ { "path": "", "component": "CharacterManager",
                  "fields": { "arrayOfAreasToCollideWith": ["BenchPress"] } } ])");
}

class ExerciseRodTest : public ContainerFixture {
protected:
    GameObject* Left() { return Find("BenchPress/LeftHandle") ? Find("BenchPress/LeftHandle") : left_; }
    // Call this after loading and before anything is seated. Once a character holds the bar the
    // handles sit under its grip points and these paths no longer find them, while the saved
    // pointers stay good because the handles are moved and not made anew. The home places are kept
    // in world space.
    void Capture() {
        left_ = Find("BenchPress/LeftHandle");
        right_ = Find("BenchPress/RightHandle");
        leftHome_ = left_->position();
        rightHome_ = right_->position();
    }
    GameObject* left_ = nullptr;
    GameObject* right_ = nullptr;
    Vector3 leftHome_, rightHome_;
};

TEST_F(ExerciseRodTest, HelloWorld) {
    // Dropped on the bench, the officer holds the bar; the handles follow its grips.
    LoadRoom(Room());
    Capture();
    GameObject* officer = Find("Officer");
    DragTo(*officer, kBench);
    StepFrames(1);
    ASSERT_EQ(officer->parent(), Find("BenchPress/Seat"));
    EXPECT_TRUE(Get<ExerciseRod>("BenchPress")->hasCharacter());
    EXPECT_EQ(left_->parent(), Find("BenchPress/Seat/Officer/PointForLeftGrip"));
    EXPECT_EQ(right_->parent(), Find("BenchPress/Seat/Officer/PointForRightGrip"));
    // The handle's position is local to the grip, so it equals the configured LeftOffset of (0.1,
    // 0.2).
    EXPECT_NEAR(left_->localPosition().x, 0.1f, 1e-4f);
    EXPECT_NEAR(left_->localPosition().y, 0.2f, 1e-4f);
    EXPECT_NEAR(right_->localPosition().y, 0.3f, 1e-4f);
    // The exercise moves the grip points; the handles go with them.
    GameObject* grip = Find("BenchPress/Seat/Officer/PointForLeftGrip");
    // Both bounds start at the current height, so a grip that never moves gives a range of 0 and
    // fails the last check; without it the loop would pass on a still pose.
    float lowest = grip->position().y, highest = lowest;
    for (int i = 0; i < 100; ++i) {
        StepFrames(1);
        // The offset goes through the grip's own transform rather than being added to its
        // position, so the check holds when the pose turns the grip.
        EXPECT_NEAR(left_->position().y, grip->TransformPoint({0.1f, 0.2f, 0}).y, 1e-3f);
        lowest = std::min(lowest, grip->position().y);
        highest = std::max(highest, grip->position().y);
    }
    EXPECT_GT(highest - lowest, 0.3f) << "the exercise pose lifts and lowers the bar";
}

TEST_F(ExerciseRodTest, TakenOffTheHandlesComeHomeAndTakeBackTheirPlaceInTheDrawing) {
    LoadRoom(Room());
    Capture();
    const auto* leftPicture = left_->GetComponent<engine::SpriteRenderer>();
    // Layer and order are copied before the drop, since the later pick overwrites them on the same
    // renderer.
    const std::string layer = leftPicture->sortingLayerName;
    const int order = leftPicture->sortingOrder;
    GameObject* officer = Find("Officer");
    DragTo(*officer, kBench);
    Step(0.5f);
    // Picked up again: the pick lifts everything the officer carries onto the drag layer.
    Press(officer->position() + Vector3{0, 1.5f, 0});
    ASSERT_EQ(game::ItemMover::selectedItem.get(), officer);
    EXPECT_EQ(officer->GetComponentInChildren<engine::SpriteSkin>()->sortingLayerName, "Drag_Layer")
        << "the pick lifted the officer and all it carried";
    // In this one frame the bench has to see that the seat is empty, take the handles back and
    // restore their drawing. Putting them back under the bench alone would leave them on the drag
    // layer.
    StepFrames(1);
    EXPECT_FALSE(Get<ExerciseRod>("BenchPress")->hasCharacter());
    EXPECT_EQ(left_->parent(), Find("BenchPress"));
    EXPECT_EQ(leftPicture->sortingLayerName, layer) << "back in the room's drawing, not over everything";
    EXPECT_EQ(leftPicture->sortingOrder, order);
    auto* collider = Get<engine::Collider2D>("BenchPress");
    EXPECT_FALSE(collider->enabled()) << "the bench takes nothing while the bar settles";
    // The officer is still held and is moved well away, so that the bar settles with nobody near
    // the bench.
    MoveTo({8, -2, 0});
    // At about 0.55 s both handles are home and the right one is upright, but the left one is
    // still turning, so the collider must be off. Another 0.5 s brings the total past 1 s and it
    // must be on again.
    Step(0.55f);
    EXPECT_NEAR(left_->position().x, leftHome_.x, 1e-3f);
    EXPECT_NEAR(left_->position().y, leftHome_.y, 1e-3f);
    EXPECT_NEAR(right_->position().x, rightHome_.x, 1e-3f);
    EXPECT_NEAR(right_->eulerAngles().z, 0, 1e-2f);
    EXPECT_FALSE(collider->enabled()) << "the left handle turns for 1 s";
    Step(0.5f);
    EXPECT_TRUE(collider->enabled());
    // The officer is let go and given time to finish the drop, so the test does not end with an
    // item in hand.
    Lift({8, -2, 0});
    Step(0.6f);
}

TEST_F(ExerciseRodTest, SomethingElseOnTheSeatLeavesTheBarAlone) {
    struct Case {
        const char* name;
        std::string seated;
    };
    // The toy is no character at all, and the other is a character whose two grip points are null;
    // in both cases the bar has nothing to be held by.
    const Case cases[] = {
        {"a plain toy", ContainerFixture::ItemJson("Toy", {50, 0, 0}, {})},
        {"a character without grip points", CharacterFixture::CharacterJson("Gripless", {50, 0, 0},
             R"("overrides": [ { "path": "", "component": "CharacterManager", "fields": { "arrayOfPointsForExercise": [null, null] } } ])")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFreshRoom(Room() + ", " + c.seated);
        Capture();
        GameObject* seated = Find("Toy") ? Find("Toy") : Find("Gripless");
        // Seated by setting the parent directly, with no drag, so the bench has to judge by what
        // it finds under the seat.
        seated->SetParent(Find("BenchPress/Seat"), false);
        seated->SetLocalPosition({0, 0, 0});
        // Three frames are more than the single one after which the officer already holds the bar
        // in the first test.
        StepFrames(3);
        EXPECT_FALSE(Get<ExerciseRod>("BenchPress")->hasCharacter());
        EXPECT_EQ(left_->parent(), Find("BenchPress"));
        // An exact comparison on purpose: the handle must not have been moved at all, not even
        // there and back with a rounding error.
        EXPECT_EQ(left_->position(), leftHome_);
    }
}

}  // namespace
