// The fruit basket and other generators, pressed through the input layer:
// dropping at the output point, handing to the finger, a refused pick, the
// endless and the finite list, hidden items, and the guards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "items/Interactable.h"
#include "props/ObjectGenerator.h"
#include "support/ContainerFixture.h"

using engine::GameObject;
using engine::Vector3;
using game::ItemMover;
using game::ObjectGenerator;

namespace {

const Vector3 kBasket{-4, 0, 0};

// order decides which toy is drawn above another where they overlap: the waiting fruits use the
// default 5, the basket's own child gets 1 and the ball of the refused pick 50.
std::string Fruit(const std::string& name, Vector3 at, int order = 5) {
    return R"({ "name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) +
           R"(], "components": [ { "type": "SpriteRenderer", "sprite": "art/kitchen/apple.svg", "sortingOrder": )" +
           std::to_string(order) + R"( }, { "type": "BoxCollider2D", "size": [1, 1] }, { "type": "Interactable" } ] })";
}

// Three fruits waiting on a shelf at the top, the basket at (-4, 0) with a
// cover and a last fruit as its children, its output point at (-4, 2) over the
// floor. The basket is nearest the camera, so presses on it reach it first.
std::string Room(const std::string& fields) {
    // fields takes extra generator settings as JSON without a leading comma, for example
    // "isGenerateInfinite": false; an empty string keeps the defaults. Cover comes first among the
    // children, which makes Last the second child that the finite list ends with.
    return ContainerFixture::Floor() + ", " + Fruit("Apple", {-8, 4}) + ", " + Fruit("Pear", {-6, 4}) + ", " +
           Fruit("Plum", {-4, 4}) + R"(, { "name": "Out", "position": [-4, 2] },
      { "name": "Basket", "position": [-4, 0, -1],
        "components": [ { "type": "BoxCollider2D", "size": [2, 2] },
                        { "type": "ObjectGenerator", "arrayOfObjectsHolding": ["Apple", "Pear", "Plum"],
                          "instantiationPoint": "Out", "tappingSound": "sounds/items/basket.wav")" +
           (fields.empty() ? "" : ", " + fields) + R"( } ],
        "children": [ { "name": "Cover" }, )" + Fruit("Last", {-4, 0}, 1) + " ] }";
}

class ObjectGeneratorTest : public ContainerFixture {
protected:
    static GameObject* Held() { return ItemMover::selectedItem.get(); }
    // Takes the object, not a path, because a fruit's path changes when it leaves the basket. The
    // object must carry an Interactable.
    static bool Draggable(GameObject* go) { return go->GetComponent<game::Interactable>()->isAllowToDrag; }
};

TEST_F(ObjectGeneratorTest, HelloWorld) {
    // A tap on the basket drops its next fruit from the output point onto the floor.
    LoadRoom(Room(""));
    GameObject* apple = Find("Apple");
    EXPECT_FALSE(Draggable(apple)) << "waiting in the basket";
    Tap(kBasket);
    EXPECT_EQ(apple->parent(), nullptr);
    EXPECT_TRUE(Draggable(apple));
    // Apple was placed at x = -8, so -4 shows the move to the output point. Height is left for the
    // check after the step, when the fall is over.
    EXPECT_NEAR(apple->position().x, -4, 1e-4f);
    Step(0.8f);
    EXPECT_NEAR(apple->position().y, -4, 1e-3f) << "settled on the floor";
    EXPECT_EQ(OneShots("sounds/items/basket.wav"), 1u);
    EXPECT_EQ(Get<ObjectGenerator>("Basket")->currentIndexToActive, 1);
}

TEST_F(ObjectGeneratorTest, EndlessAndFiniteLists) {
    struct Case {
        const char* name;
        bool infinite;
        std::vector<const char*> handedOut;  // the item at the output point after each tap, "" for none
    };
    const Case cases[] = {
        {"endless: round again, taking the first back", true, {"Apple", "Pear", "Plum", "Apple", "Pear"}},
        {"finite: the list, its second child once, then nothing", false, {"Apple", "Pear", "Plum", "Last", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFreshRoom(Room(std::string("\"isGenerateInfinite\": ") + (c.infinite ? "true" : "false")));
        std::vector<GameObject*> fruits;
        // Pointers are taken before the first tap, since Basket/Last stops being a valid path once
        // that fruit is loose.
        for (const char* n : {"Apple", "Pear", "Plum", "Basket/Last"}) fruits.push_back(Find(n));
        for (size_t i = 0; i < c.handedOut.size(); ++i) {
            SCOPED_TRACE(i + 1);
            Tap(kBasket);
            GameObject* out = nullptr;  // the loose fruit straight below the output point
            // Tells the handed-out fruit from the waiting ones: Plum is also placed at x = -4 but
            // at y = 4, above the 2.01 limit, and Last still has the basket as its parent.
            for (GameObject* go : fruits)
                if (!go->parent() && std::abs(go->position().x + 4) < 1e-3f && go->position().y < 2.01f) out = go;
            // The first character of an empty name is the terminator, so this branch is for taps
            // that must yield a fruit.
            if (*c.handedOut[i]) {
                ASSERT_NE(out, nullptr);
                EXPECT_EQ(out->name, c.handedOut[i]);
                EXPECT_TRUE(Draggable(out));
                // Clears the column at x = -4; left there, this fruit would match the next tap's
                // search too. In the endless list the fourth tap must fetch Apple back from here.
                out->SetPosition({8, -4, 0});  // the child carries it off
            } else {
                EXPECT_EQ(out, nullptr);
            }
            Step(0.6f);
        }
        // Five taps in both rows, so five sounds, including the finite row's last tap that hands
        // out nothing.
        EXPECT_EQ(OneShots("sounds/items/basket.wav"), c.handedOut.size()) << "every tap plays the sound";
    }
}

TEST_F(ObjectGeneratorTest, HiddenAtStartShownWhenHandedOut) {
    LoadRoom(Room("\"isObjectToHideAutoAtStart\": true"));
    EXPECT_FALSE(Find("Apple")->activeSelf());
    EXPECT_FALSE(Find("Pear")->activeSelf());
    Tap(kBasket);
    EXPECT_TRUE(Find("Apple")->activeSelf());
    EXPECT_FALSE(Find("Pear")->activeSelf());
}

TEST_F(ObjectGeneratorTest, PickUpModeHandsTheFruitToTheFinger) {
    LoadRoom(Room("\"isObjectPickWhenClick\": true"));
    GameObject* apple = Find("Apple");
    // A press without a lift keeps the touch down, so the fruit can be checked in the hand before
    // it is moved.
    Press(kBasket);
    EXPECT_EQ(Held(), apple);
    EXPECT_NEAR(apple->position().x, kBasket.x, 1e-3f);
    EXPECT_NEAR(apple->position().y, kBasket.y, 1e-3f);
    MoveTo({3, -1, 0});
    EXPECT_NEAR(apple->position().x, 3, 1e-3f);
    Lift({3, -1, 0});
    Step(0.05f);
    EXPECT_EQ(Held(), nullptr);
    Step(0.8f);
    EXPECT_NEAR(apple->position().x, 3, 1e-3f) << "dropped where the finger lifted";
    EXPECT_NEAR(apple->position().y, -4, 1e-3f);
}

TEST_F(ObjectGeneratorTest, RefusedPickDropsTheFruitFromTheOutput) {
    struct Case {
        const char* name;
        bool busy;       // a drop is still under way
        bool toyAbove;   // another toy drawn above the basket
    };
    const Case cases[] = {
        {"the drag controller is busy", true, false},
        {"the finger picks another toy drawn above", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFreshRoom(Room("\"isObjectPickWhenClick\": true") + (c.toyAbove ? ", " + Fruit("Ball", kBasket, 50) : ""));
        // Raised by hand in place of a real falling item; it has to be up before the press, which
        // is when the pick is tried.
        if (c.busy) ItemMover::stop = true;
        Press(kBasket);
        GameObject* apple = Find("Apple");
        // Holds both for an empty hand and for a finger that took Ball.
        EXPECT_NE(Held(), apple);
        EXPECT_NEAR(apple->position().x, -4, 1e-3f);
        // The output point is at y = 2 and the finger at y = 0, so a height between 1.0 and 2.01
        // means the fruit started at the output and has fallen a little at most.
        EXPECT_GT(apple->position().y, 1.0f) << "not left at the finger: dropped from the output point";
        EXPECT_LT(apple->position().y, 2.01f);
        ItemMover::stop = false;
        Lift(kBasket);
        Step(0.9f);
        EXPECT_NEAR(apple->position().y, -4, 1e-3f);
        ItemMover::selectedItem = nullptr;
    }
}

TEST_F(ObjectGeneratorTest, Guards) {
    struct Case {
        const char* name;
        bool forUI, forMiniGame, held;
        bool handsOut;
    };
    const Case cases[] = {
        {"a panel is up", true, false, false, false},
        {"an item is held", false, false, true, false},
        {"a mini-game does not block it", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFreshRoom(Room(""));
        game::GameManager::Instance().ForUI = c.forUI;
        game::GameManager::Instance().ForMiniGame = c.forMiniGame;
        // Plum plays the held item so that Apple, the next in line, stays free to show whether the
        // basket handed it out.
        if (c.held) ItemMover::selectedItem = Find("Plum");
        Tap(kBasket);
        GameObject* apple = Find("Apple");
        // Tells whether Apple left its place: at x = -8 the distance is 4, at the output point it
        // is 0.
        EXPECT_EQ(std::abs(apple->position().x + 4) < 1e-3f, c.handsOut);
        EXPECT_EQ(Draggable(apple), c.handsOut);
        game::GameManager::ResetForTests();
        ItemMover::selectedItem = nullptr;
    }
}

}  // namespace
