// A prop that hands the player an item when tapped (the iron's rest hands out
// the iron), driven through the input layer: the plain tap, refusals, an item
// taken off a point, and the drag and drop that follow.
#include <gtest/gtest.h>

#include <string>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "items/Interactable.h"
#include "items/held/ForHandItemTapped.h"
#include "platform/render/SpriteRenderer.h"
#include "support/ContainerFixture.h"

using engine::GameObject;
using engine::Vector3;
using game::ItemMover;

namespace {

const Vector3 kRest{4, 0, 0};

// The iron waits on point 0 of a shelf at (-4, 1), tilted and shrunk there; its
// rest at (4, 0) hands it out.
std::string Room() {
    return ContainerFixture::Floor() + ", " +
           ContainerFixture::AreaJson("Shelf", "Shelf", {-4, 1, 0},
                                      {ContainerFixture::ItemJson("Iron", {}, {"Shelf"})}) +
           R"(, { "name": "Rest", "position": [4, 0, -1],
        "components": [ { "type": "BoxCollider2D", "size": [2, 2] }, { "type": "ForHandItemTapped", "ObjectToSwitch": "Shelf/P0/Iron" } ] },
      { "name": "Ball", "position": [-8, -3.5],
        "components": [ { "type": "SpriteRenderer", "sprite": "art/kitchen/apple.svg" }, { "type": "BoxCollider2D", "size": [1, 1] },
                        { "type": "Interactable" } ] })";
}

class ForHandItemTappedTest : public ContainerFixture {
protected:
    GameObject* Iron() { return iron_; }
    void Load() {
        LoadFreshRoom(Room());
        iron_ = Find("Shelf/P0/Iron");
        iron_->GetComponent<game::Interactable>()->ChildOfPAO = true;
        iron_->SetLocalScale({0.5f, 0.5f, 1});
    }
    GameObject* iron_ = nullptr;
};

TEST_F(ForHandItemTappedTest, HelloWorld) {
    // A tap on the rest puts the iron under the finger, on the drag layer, at its
    // own size; it follows the finger and is dropped where the finger lifts.
    Load();
    Press(kRest);
    EXPECT_EQ(ItemMover::selectedItem.get(), Iron());
    EXPECT_EQ(Iron()->parent(), nullptr);
    EXPECT_NEAR(Iron()->position().x, kRest.x, 1e-3f);
    EXPECT_NEAR(Iron()->position().y, kRest.y, 1e-3f);
    EXPECT_EQ(Iron()->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(Iron()->GetComponent<engine::SpriteRenderer>()->sortingLayerName, "Drag_Layer");
    EXPECT_FALSE(Iron()->GetComponent<game::Interactable>()->ChildOfPAO) << "taken off its point";
    EXPECT_EQ(ItemMover::previousPosition.x, -4.5f) << "where it came from, as a pick records";
    EXPECT_TRUE(ItemMover::stop);
    EXPECT_TRUE(game::CameraController::stop);
    MoveTo({7, 2, 0});
    EXPECT_NEAR(Iron()->position().x, 7, 1e-3f);
    EXPECT_NEAR(Iron()->position().y, 2, 1e-3f);
    EXPECT_NEAR(Iron()->position().z, 0, 1e-3f) << "carried in the room's plane, not the camera's";
    Lift({7, 2, 0});
    EXPECT_FALSE(ItemMover::stop);
    EXPECT_FALSE(game::CameraController::stop);
    Step(0.8f);
    EXPECT_EQ(ItemMover::selectedItem.get(), nullptr);
    EXPECT_NEAR(Iron()->position().x, 7, 1e-3f);
    EXPECT_NEAR(Iron()->position().y, -4, 1e-3f) << "dropped onto the floor below";
}

TEST_F(ForHandItemTappedTest, RefusedTaps) {
    struct Case {
        const char* name;
        std::function<void(ForHandItemTappedTest&)> before;
    };
    const Case cases[] = {
        {"a panel is up", [](ForHandItemTappedTest&) { game::GameManager::Instance().ForUI = true; }},
        {"a mini-game is up", [](ForHandItemTappedTest&) { game::GameManager::Instance().ForMiniGame = true; }},
        {"a drop is still under way", [](ForHandItemTappedTest&) { ItemMover::stop = true; }},
        {"something is held", [](ForHandItemTappedTest& t) { ItemMover::selectedItem = t.Find("Ball"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        c.before(*this);
        const bool wasStop = ItemMover::stop;
        Press(kRest);
        EXPECT_EQ(Iron()->parent(), Find("Shelf/P0")) << "the iron stays where it is";
        EXPECT_FALSE(Get<game::ForHandItemTapped>("Rest")->tapped());
        Lift(kRest);
        EXPECT_EQ(ItemMover::stop, wasStop) << "a release after a refused tap leaves the flags alone";
        game::GameManager::ResetForTests();
        ItemMover::selectedItem = nullptr;
        ItemMover::stop = false;
    }
}

TEST_F(ForHandItemTappedTest, AnItemHiddenInItsPropComesOutOnTheDragLayer) {
    // A box of tissues: the tissue waits inside, hidden, until a tap hands it out; a second
    // tap takes the same tissue off the floor where it was left.
    LoadFreshRoom(ContainerFixture::Floor() + R"(, { "name": "Box", "position": [4, 0, -1],
        "components": [ { "type": "BoxCollider2D", "size": [2, 2] }, { "type": "ForHandItemTapped", "ObjectToSwitch": "Box/Tissue" } ],
        "children": [ )" + ContainerFixture::ItemJson("Tissue", {}, {}) + R"( ] })");
    GameObject* tissue = Find("Box/Tissue");
    tissue->SetActive(false);
    for (const Vector3 lift : {Vector3{7, 2, 0}, Vector3{-3, 1, 0}}) {
        SCOPED_TRACE(lift.x);
        Press(kRest);
        ASSERT_EQ(ItemMover::selectedItem.get(), tissue);
        EXPECT_TRUE(tissue->activeInHierarchy());
        EXPECT_EQ(tissue->GetComponent<engine::SpriteRenderer>()->sortingLayerName, "Drag_Layer");
        MoveTo(lift);
        EXPECT_NEAR((tissue->position() - lift).Length(), 0, 1e-3f);
        Lift(lift);
        Step(0.8f);
        EXPECT_EQ(ItemMover::selectedItem.get(), nullptr);
        EXPECT_NEAR(tissue->position().x, lift.x, 1e-3f);
        EXPECT_NEAR(tissue->position().y, -4, 1e-3f) << "dropped onto the floor below";
        EXPECT_EQ(tissue->GetComponent<engine::SpriteRenderer>()->sortingLayerName, "Default");
    }
}

TEST_F(ForHandItemTappedTest, ATapBesideTheRestIsAPlainTouch) {
    Load();
    Press({-8, -3.3f, 0});  // on the ball: the drag controller picks it
    EXPECT_EQ(ItemMover::selectedItem.get(), Find("Ball"));
    EXPECT_EQ(Iron()->parent(), Find("Shelf/P0"));
    Lift({-8, -3.3f, 0});
    Step(0.6f);
}

}  // namespace
