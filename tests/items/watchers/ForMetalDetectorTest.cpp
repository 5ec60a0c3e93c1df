// The metal detector (prefabs/station/MetalDetector.json): a bag put on it is
// carried across and dropped on the far side; the belt comes back.
#include <gtest/gtest.h>

#include <string>

#include "items/Interactable.h"
#include "items/watchers/ForMetalDetector.h"
#include "platform/physics/Collider2D.h"
#include "support/ContainerFixture.h"

using engine::GameObject;
using engine::Vector3;
using game::ForMetalDetector;

namespace {

std::string Room() {
    return ContainerFixture::Floor() +
           R"(, { "prefab": "prefabs/station/MetalDetector.json", "name": "Detector", "position": [0, -4] }, )" +
           ContainerFixture::ItemJson("Bag", {-7, -3.5f, 0}, {"Detector"}) + ", " +
           ContainerFixture::ItemJson("Hat", {-9, -3.5f, 0}, {"Detector"});
}

class ForMetalDetectorTest : public ContainerFixture {
protected:
    GameObject* Belt() { return Find("Detector/Belt"); }
    // The machine's own box stands for whether it can be used: while the collider is off, no item
    // can be dropped on it.
    bool MachineTakes() { return Get<engine::Collider2D>("Detector")->enabled(); }
};

// Counted from the drop, the belt waits until 0.5 s, carries until 1.5 s and is home by 2.0 s. The
// steps below look at 0.3, 1.0, 1.55 and 2.1 s, one inside each phase and one after the last.
TEST_F(ForMetalDetectorTest, TheCarryTimeline) {
    LoadRoom(Room());
    GameObject* bag = Find("Bag");
    auto* item = bag->GetComponent<game::Interactable>();
    DragTo(*bag, {0, -3.5f, 0});
    // Long enough for the drag controller to let go and the bag to settle, yet still inside the
    // 0.5 s wait.
    Step(0.3f);
    ASSERT_EQ(bag->parent(), Belt()) << "put on the belt";
    EXPECT_FALSE(item->isAllowToDrag) << "it can't be taken during the carry";
    EXPECT_NEAR(Belt()->localPosition().x, ForMetalDetector::kHomeX, 1e-3f) << "the belt waits 0.5 s";
    Step(0.7f);  // 1.0 s in: halfway through the carry
    // A wide window around 0.4, because the carry starts slightly after the drag ends and the
    // exact x at this moment shifts with that delay.
    EXPECT_GT(Belt()->localPosition().x, -0.1f);
    EXPECT_LT(Belt()->localPosition().x, 0.9f);
    EXPECT_EQ(bag->parent(), Belt());
    Step(0.55f);  // 1.55 s: carried across, let go
    EXPECT_EQ(bag->parent(), nullptr) << "detached where the belt brought it";
    EXPECT_TRUE(item->isAllowToDrag);
    EXPECT_FALSE(item->ChildOfPAO);
    // The bag is free before the machine is: it is let go at about 1.5 s, but the box stays off
    // until the belt is home.
    EXPECT_FALSE(MachineTakes()) << "nothing taken from or put on the machine while the belt returns";
    EXPECT_TRUE(Get<ForMetalDetector>("Detector/Belt")->busy());
    Step(0.55f);
    EXPECT_NEAR(Belt()->localPosition().x, ForMetalDetector::kHomeX, 1e-3f);
    EXPECT_TRUE(MachineTakes());
    EXPECT_FALSE(Get<ForMetalDetector>("Detector/Belt")->busy());
    EXPECT_GT(bag->position().x, 0.5f) << "on the far side";
    EXPECT_NEAR(bag->position().y, -4, 1e-3f) << "dropped onto the floor";
}

TEST_F(ForMetalDetectorTest, ABagTakenAwayDuringTheCarryIsNotLetGoAgain) {
    LoadRoom(Room());
    GameObject* bag = Find("Bag");
    DragTo(*bag, {0, -3.5f, 0});
    Step(0.8f);
    // At 0.8 s the belt is about 0.3 s into its carry. The next 1.5 s run past the end of the
    // whole cycle, so a belt that still let go of its bag would leave it away from x = -7.
    bag->GetComponent<game::Interactable>()->ResetMe();  // a reset sends it home
    Step(1.5f);
    EXPECT_NEAR(bag->position().x, -7, 1e-3f) << "home again, not dropped by the belt";
    EXPECT_NEAR(Belt()->localPosition().x, ForMetalDetector::kHomeX, 1e-3f);
    EXPECT_TRUE(MachineTakes());
}

TEST_F(ForMetalDetectorTest, ABagDestroyedDuringTheCarry) {
    LoadRoom(Room());
    GameObject* bag = Find("Bag");
    DragTo(*bag, {0, -3.5f, 0});
    Step(0.8f);
    // The carry must outlive its bag: the belt still has to come home, clear busy and open the
    // machine again. The bag pointer must not be used after this line.
    GameObject::Destroy(bag);
    Step(1.5f);
    EXPECT_NEAR(Belt()->localPosition().x, ForMetalDetector::kHomeX, 1e-3f);
    EXPECT_FALSE(Get<ForMetalDetector>("Detector/Belt")->busy());
    EXPECT_TRUE(MachineTakes());
}

}  // namespace
