// A pair of parts on a parent item (a teapot's lid and spoon): parked, made
// live, and sent back together; the operations are reachable by name.
#include <gtest/gtest.h>

#include "items/Interactable.h"
#include "items/held/HandlingTwoItems.h"
#include "platform/physics/Collider2D.h"
#include "support/ContainerFixture.h"

using engine::GameObject;
using engine::Vector3;
using game::HandlingTwoItems;

namespace {

const char* kPot = R"({ "name": "Pot", "position": [0, 0],
    "components": [ { "type": "SpriteRenderer" }, { "type": "BoxCollider2D", "size": [2, 2] }, { "type": "Interactable" } ],
    "children": [
      { "name": "Lid", "position": [0, 1], "components": [ { "type": "SpriteRenderer", "sortingOrder": 7 }, { "type": "BoxCollider2D", "size": [1, 0.5] },
          { "type": "HandlingTwoItems", "MySecondBrother": "Pot/Spoon" } ] },
      { "name": "Spoon", "position": [1, 0.5], "components": [ { "type": "SpriteRenderer", "sortingOrder": 3 }, { "type": "BoxCollider2D", "size": [0.5, 1] },
          { "type": "HandlingTwoItems", "MySecondBrother": "Pot/Lid" } ] } ] })";

class HandlingTwoItemsTest : public ContainerFixture {};

TEST_F(HandlingTwoItemsTest, HelloWorld) {
    // Parked parts take no presses; live, they do; BackToInitial on one sends
    // both home over 0.8 s and frees the pot for dragging.
    LoadRoom(kPot);
    GameObject* lid = Find("Pot/Lid");
    GameObject* spoon = Find("Pot/Spoon");
    auto* lidPart = lid->GetComponent<HandlingTwoItems>();
    EXPECT_FALSE(lid->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_FALSE(lidPart->isHanded);
    EXPECT_EQ(lidPart->GetHighestSortingOrder(), 7);

    // Out in play: both live, carried off elsewhere, the pot locked.
    EXPECT_TRUE(lidPart->CallMethod("SetInHands"));
    EXPECT_TRUE(spoon->GetComponent<HandlingTwoItems>()->CallMethod("SetInHands"));
    EXPECT_TRUE(lid->GetComponent<engine::Collider2D>()->enabled());
    lid->SetParent(nullptr);
    lid->SetPosition({5, 3, 0});
    spoon->SetParent(nullptr);
    spoon->SetPosition({-5, -3, 0});
    auto* pot = Get<game::Interactable>("Pot");
    pot->isAllowToDrag = false;
    pot->SetEnabled(false);
    Get<engine::Collider2D>("Pot")->SetEnabled(false);

    EXPECT_TRUE(spoon->GetComponent<HandlingTwoItems>()->CallMethod("BackToInitial"));
    EXPECT_EQ(lid->parent(), Find("Pot"));
    EXPECT_EQ(spoon->parent(), Find("Pot"));
    EXPECT_FALSE(lidPart->isHanded);
    EXPECT_FALSE(lid->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_TRUE(pot->enabled());
    EXPECT_TRUE(pot->isAllowToDrag);
    EXPECT_TRUE(Get<engine::Collider2D>("Pot")->enabled());
    Step(0.4f);
    EXPECT_GT((lid->localPosition() - Vector3{0, 1, 0}).Length(), 0.5f) << "still on the way";
    Step(0.45f);
    EXPECT_NEAR((lid->localPosition() - Vector3{0, 1, 0}).Length(), 0, 1e-3f);
    EXPECT_NEAR((spoon->localPosition() - Vector3{1, 0.5f, 0}).Length(), 0, 1e-3f);
}

}  // namespace
