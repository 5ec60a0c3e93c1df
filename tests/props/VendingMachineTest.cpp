// The vending machine, tapped through the input layer: choosing a good, the
// flashing button, one copy per press at the output point, the open picture,
// the guards, resets, and the cap on live copies.
#include <gtest/gtest.h>

#include <string>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "items/Interactable.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "props/VendingMachine.h"
#include "support/ContainerFixture.h"

using engine::GameObject;
using engine::Vector3;
using game::VendingMachine;

namespace {

// These must match the slot and button positions in Room(), because a tap is only a position and
// finds its target through the 1.6 x 1.6 colliders there.
const Vector3 kJuice{-6, 2, 0}, kCake{-4, 2, 0}, kButton{-2, 2, 0};

// Goods at (-6, 2) and (-4, 2), the button at (-2, 2), the output at (0, 0) over the floor;
// the templates lie hidden.
std::string Room() {
    return ContainerFixture::Floor() + R"(,
      { "name": "Templates", "children": [
          { "name": "Juice", "active": false, "components": [ { "type": "SpriteRenderer", "sprite": "art/kitchen/cup.svg" },
              { "type": "BoxCollider2D", "size": [1, 1] }, { "type": "Interactable" } ] },
          { "name": "Cake", "active": false, "components": [ { "type": "SpriteRenderer", "sprite": "art/kitchen/cake.svg" },
              { "type": "BoxCollider2D", "size": [1, 1] }, { "type": "Interactable" } ] } ] },
      { "name": "Machine", "components": [ { "type": "VendingMachine",
          "ItemsInMachine": ["Machine/JuiceSlot", "Machine/CakeSlot"], "ObjectsToGenerate": ["Templates/Juice", "Templates/Cake"],
          "ButtonToGenerate": "Machine/Button", "instantiationPosition": "Machine/Out", "Close": "Machine/Closed", "Open": "Machine/Opened" } ],
        "children": [
          { "name": "JuiceSlot", "position": [-6, 2], "components": [ { "type": "BoxCollider2D", "size": [1.6, 1.6] } ] },
          { "name": "CakeSlot", "position": [-4, 2], "components": [ { "type": "BoxCollider2D", "size": [1.6, 1.6] } ] },
          { "name": "Button", "position": [-2, 2], "components": [ { "type": "SpriteRenderer" }, { "type": "BoxCollider2D", "size": [1.6, 1.6] } ] },
          { "name": "Out", "position": [0, 0] }, { "name": "Closed" }, { "name": "Opened" } ] })";
}

class VendingMachineTest : public ContainerFixture {
protected:
    // Looked up again on every call, so no pointer is held across LoadFreshRoom.
    VendingMachine* Machine() { return Get<VendingMachine>("Machine"); }
    // Loose copies in the room named after their template.
    std::vector<GameObject*> Copies(const std::string& name) {
        std::vector<GameObject*> out;
        // Only root objects are scanned: the templates share the copies' names but sit under
        // Templates, so they are not counted. Objects already marked for destruction are skipped
        // too.
        for (const auto& root : engine::Engine::ActiveScene()->roots())
            if (root->name == name && !root->destroyPending()) out.push_back(root.get());
        return out;
    }
    // The button object exists all the time; its collider tells whether it can be pressed.
    bool ButtonLive() { return Get<engine::Collider2D>("Machine/Button")->enabled(); }
    // Both pictures must agree, so a half-switched machine does not count as open.
    bool Opened() { return Find("Machine/Opened")->activeSelf() && !Find("Machine/Closed")->activeSelf(); }
};

TEST_F(VendingMachineTest, HelloWorld) {
    // Choose the cake, press the flashing button: the machine opens, and 0.5 s
    // later a cake drops from the output onto the floor.
    LoadRoom(Room());
    EXPECT_FALSE(ButtonLive()) << "nothing chosen yet";
    EXPECT_FALSE(Opened());
    Tap(kCake);
    EXPECT_TRUE(ButtonLive());
    // An index into ItemsInMachine, from 0: the juice slot is 0, the cake slot 1. The same
    // position in ObjectsToGenerate holds the template.
    EXPECT_EQ(Machine()->selectedItem, 1);
    Step(0.5f);
    const engine::Color tint = Get<engine::SpriteRenderer>("Machine/Button")->color;
    // White has equal red and green, so the 0.2 margin fails for an untinted button.
    EXPECT_GT(tint.r, tint.g + 0.2f) << "flashing red";
    Tap(kButton);
    EXPECT_FALSE(ButtonLive());
    EXPECT_EQ(Get<engine::SpriteRenderer>("Machine/Button")->color, engine::Color::white());
    EXPECT_TRUE(Opened());
    // The two steps bracket the drop: 0.4 s after the press nothing may lie there, at 0.6 s the
    // copy must. The later full second brings the clock to 1.6 s, just past the closing at 1.5 s.
    Step(0.4f);
    EXPECT_TRUE(Copies("Cake").empty()) << "not before 0.5 s";
    Step(0.2f);
    ASSERT_EQ(Copies("Cake").size(), 1u);
    GameObject* cake = Copies("Cake")[0];
    EXPECT_TRUE(cake->activeSelf());
    // Only x is compared, because y changes while the cake falls from the output at 0 to its rest
    // at -4.
    EXPECT_NEAR(cake->position().x, 0, 1e-3f);
    Step(1.0f);
    EXPECT_FALSE(Opened()) << "closed again 1.5 s after the press";
    EXPECT_NEAR(cake->position().y, -4, 1e-3f) << "settled on the floor";
    EXPECT_TRUE(Copies("Juice").empty());
}

TEST_F(VendingMachineTest, TapsThatDoNothing) {
    struct Case {
        const char* name;
        bool chooseFirst;
        bool forUI, forMiniGame;
        // An ignored press leaves the choice standing, so the button stays live in the two guarded
        // cases; an accepted press would have switched it off.
        bool buttonLive;  // afterwards
    };
    const Case cases[] = {
        {"the button before any good is chosen", false, false, false, false},
        {"the button while a panel is up", true, true, false, true},
        {"the button while a mini-game is up", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFreshRoom(Room());
        // The good is chosen before the flags go up, since a raised ForUI would block the choice
        // as well.
        if (c.chooseFirst) Tap(kJuice);
        game::GameManager::Instance().ForUI = c.forUI;
        game::GameManager::Instance().ForMiniGame = c.forMiniGame;
        Tap(kButton);
        // One second is past the 0.5 s drop but before the 1.5 s closing, so an accepted press
        // would show both as a copy and as an open machine.
        Step(1.0f);
        EXPECT_TRUE(Copies("Juice").empty());
        EXPECT_FALSE(Opened());
        EXPECT_EQ(ButtonLive(), c.buttonLive);
        // The flags live in a singleton, not in the room, so loading a fresh room is not relied on
        // to lower them for the next case's first tap.
        game::GameManager::ResetForTests();
    }
    // Choosing a good while a panel is up does nothing either.
    LoadFreshRoom(Room());
    game::GameManager::Instance().ForUI = true;
    Tap(kJuice);
    EXPECT_FALSE(ButtonLive());
    // A refused tap must not leave the camera held.
    EXPECT_FALSE(game::CameraController::stop);
}

TEST_F(VendingMachineTest, OneCopyPerPressAndAResetTakesItAway) {
    LoadRoom(Room());
    Tap(kJuice);
    Tap(kButton);
    // 1.6 s covers both the drop and the closing, so the second purchase starts from a shut
    // machine.
    Step(1.6f);
    // The press switched the button off, so a good has to be chosen again before each press.
    Tap(kJuice);
    Tap(kButton);
    Step(1.6f);
    ASSERT_EQ(Copies("Juice").size(), 2u);
    EXPECT_EQ(Machine()->liveCopies(), 2u);
    // The reset goes to a copy, not to the template; the machine made both from the same hidden
    // object.
    Copies("Juice")[0]->GetComponent<game::Interactable>()->ResetMe();
    StepFrames(1);
    EXPECT_EQ(Copies("Juice").size(), 1u) << "a reset removes a copy instead of sending it to the template's place";
    EXPECT_FALSE(Find("Templates/Juice")->activeSelf()) << "the template stays hidden";
}

TEST_F(VendingMachineTest, AMashedButtonKeepsAtMostTwelveCopies) {
    LoadRoom(Room());
    // A Ref turns false once its object is destroyed, so it can be tested afterwards, where a raw
    // pointer would dangle.
    engine::Ref<GameObject> first, second;
    // Sixteen presses go four past the cap. i counts from 0, so i == 11 is the twelfth copy and i
    // == 12 the thirteenth.
    for (int i = 0; i < 16; ++i) {
        Tap(kCake);
        Tap(kButton);
        Step(1.6f);
        if (i == 0) first = Copies("Cake")[0];
        // Relies on the roots standing in order of creation: with two copies in the room, index 1
        // is the newer.
        if (i == 1) second = Copies("Cake")[1];
        if (i == 11) {
            EXPECT_TRUE(first) << "twelve copies fit";
        }
        if (i == 12) {
            EXPECT_FALSE(first) << "the oldest made room for the thirteenth";
            // The second copy surviving shows that one new copy pushes out just one old one.
            EXPECT_TRUE(second);
        }
    }
    EXPECT_EQ(Copies("Cake").size(), VendingMachine::kMaxCopies);
    EXPECT_EQ(Machine()->liveCopies(), VendingMachine::kMaxCopies);
}

}  // namespace
