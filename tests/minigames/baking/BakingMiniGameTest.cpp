// The oven's baking game: the launcher's arming, the hold button pushing the
// heat marker, the faces and results at the bar's thresholds, and the endings.
#include <gtest/gtest.h>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "minigames/baking/BakingMiniGame.h"
#include "minigames/baking/ToStartBakeMiniGame.h"
#include "props/LockerObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "support/MiniGameFixture.h"

using namespace engine;
using game::BakingMiniGame;
using game::GameManager;
using game::ToStartBakeMiniGame;

namespace {

const Vector3 kOven{-6, 0, 0};
const Vector3 kHoldButton{4, -3, 0};

class BakingMiniGameTest : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        popup = GameObject::Create("Popup");
        popup->SetActive(false);
        game = GameObject::Create("Baking")->AddComponent<BakingMiniGame>();
        game->Popup = popup;
        game->CharacterButton = characterButton;
        game->BackButton = backButton;
        GameObject* timer = UiBox("Timer", {0, 4, 0}, 1, 1);
        timer->SetParent(popup, false);
        timer->GetComponent<Image>()->raycastTarget = false;
        timer->GetComponent<Image>()->type = ImageType::Filled;
        game->Timer = timer->GetComponent<Image>();
        game->ButtonToPress = MakeSprite("HoldButton", kHoldButton, popup, 2);
        game->Pressed = Picture("pressed");
        game->UnPressed = Picture("unpressed");
        game->Chicken = MakeSprite("Chicken", {0, 1, 0}, popup);
        game->Chicken->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0};
        game->UnCooked = Picture("uncooked");
        game->Cooked = Picture("cooked");
        game->OverCooked = Picture("overcooked");
        GameObject* bar = GameObject::Create("Bar", popup);
        bar->SetPosition({-2, -1, 0});
        game->BarEmoji = MakeSprite("Marker", {-2, -1, 0}, bar);
        game->Sad = Picture("sad");
        game->Normal = Picture("normal");
        game->Angry = Picture("angry");
        game->MinX = 0;
        game->MaxX = 4;
        game->GameChickenCooked = Picture("room_cooked");
        game->GameChickenOverCooked = Picture("room_overcooked");

        GameObject* oven = MakeSprite("Oven", kOven, nullptr, 2);
        launcher = oven->AddComponent<ToStartBakeMiniGame>();
        area = GameObject::Create("OvenArea", oven);
        food = MakeSprite("Food", kOven, area);
        food->GetComponent<SpriteRenderer>()->sprite = Picture("raw");
        game->ToGetChicken = area;
        door = GameObject::Create("Door", oven)->AddComponent<game::LockerObject>();  // a locker starts closed
        launcher->OvenPlacingArea = area;
        launcher->ovenDoor = door;
        launcher->BM = game;
        StepFrames(1);
    }

    float MarkerX() const { return game->BarEmoji->localPosition().x; }
    const SpritePtr& Face() const { return game->BarEmoji->GetComponent<SpriteRenderer>()->sprite; }
    const SpritePtr& Picture() const { return game->Chicken->GetComponent<SpriteRenderer>()->sprite; }
    const SpritePtr& FoodLook() const { return food->GetComponent<SpriteRenderer>()->sprite; }
    using MiniGameFixture::Picture;

    void StartFromTheOven() {
        Tap(kOven);
        ASSERT_TRUE(game->isGameStarted);
    }
    // Runs the bake to its end with the marker put at x.
    void BakeAt(float x) {
        game->BarEmoji->SetLocalPosition({x, 0, 0});
        game->Timer->SetFillAmount(0.0005f);
        StepFrames(1);  // the face for x, the timer reaches 0
        StepFrames(1);  // the result
    }

    GameObject* popup = nullptr;
    BakingMiniGame* game = nullptr;
    ToStartBakeMiniGame* launcher = nullptr;
    GameObject* area = nullptr;
    GameObject* food = nullptr;
    game::LockerObject* door = nullptr;
};

// How the game is played: press the closed oven with food in it, hold the
// button for a while, and after ten seconds the food comes out cooked.
TEST_F(BakingMiniGameTest, AFullBakeFromTheOven) {
    StartFromTheOven();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(GameManager::Instance().ForMiniGame);
    EXPECT_FALSE(characterButton->interactable);
    EXPECT_FALSE(game::CameraController::stop || game::ItemMover::stop);  // the press was released

    Press(kHoldButton);
    EXPECT_EQ(game->ButtonToPress->GetComponent<SpriteRenderer>()->sprite, game->Pressed);
    Step(1.0f);
    EXPECT_NEAR(MarkerX(), 2.0f, 0.1f);
    EXPECT_EQ(Face(), game->Normal);
    Lift({0, 0, 0});  // released away from the button: the marker still slides back
    Step(0.25f);
    EXPECT_NEAR(MarkerX(), 1.5f, 0.1f);
    Press(kHoldButton);
    Step(0.3f);
    Lift(kHoldButton);
    const float settled = MarkerX();
    EXPECT_GT(settled, 1.5f);

    // The bake runs ten seconds from the start, and ends with the marker back at 0: undercooked.
    Step(8.0f);
    EXPECT_TRUE(game->inTime);
    Step(0.7f);
    EXPECT_FALSE(game->inTime);
    EXPECT_EQ(Picture(), game->UnCooked);
    EXPECT_EQ(FoodLook(), game->GameChickenCooked);
    EXPECT_EQ(Played("hitPSEffect"), 1u);
    EXPECT_TRUE(popup->activeSelf());
    Step(2.1f);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(GameManager::Instance().ForMiniGame);
    EXPECT_TRUE(characterButton->interactable);
    EXPECT_EQ(MarkerX(), 0.0f);
    EXPECT_EQ(game->Chicken->GetComponent<SpriteRenderer>()->color.a, 0.0f);
}

// The marker's face during the bake and the result at its end, at the bar's thresholds.
TEST_F(BakingMiniGameTest, FacesAndResultsAtTheThresholds) {
    enum Result { Under, Right, Over };
    struct Case {
        float x;
        const char* face;
        Result result;
    };
    const Case cases[] = {
        {1.03f, "sad", Under},   {1.04f, "sad", Right},  {2.0f, "normal", Right}, {2.94f, "sad", Right},
        {2.945f, "sad", Right},  {2.95f, "sad", Right},  {2.96f, "angry", Over},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        TearDown();
        SetUp();
        StartFromTheOven();
        game->BarEmoji->SetLocalPosition({c.x, 0, 0});
        StepFrames(1);
        EXPECT_EQ(Face()->path, std::string("test/") + c.face + ".svg");
        BakeAt(c.x);
        const char* picture = c.result == Under ? "uncooked" : c.result == Over ? "overcooked" : "cooked";
        const char* look = c.result == Under ? "room_cooked" : c.result == Over ? "room_overcooked" : "raw";
        EXPECT_EQ(Picture()->path, std::string("test/") + picture + ".svg");
        EXPECT_EQ(FoodLook()->path, std::string("test/") + look + ".svg");
        EXPECT_FALSE(game->inTime);
    }
}

// Press, then release at once: the marker goes back to its start and stays,
// however quickly the child lets go.
TEST_F(BakingMiniGameTest, PressThenReleaseLeavesTheMarkerAtItsStart) {
    StartFromTheOven();
    for (int frames : {1, 6, 30}) {
        SCOPED_TRACE(frames);
        Press(kHoldButton);
        StepFrames(frames - 1);
        Lift(kHoldButton);
        Step(2.5f);
        EXPECT_NEAR(MarkerX(), 0.0f, 1e-4f);
    }
}

// Only a closed oven with food inside starts the game; opening the door or
// taking the food out disarms it at once.
TEST_F(BakingMiniGameTest, OnlyAClosedOvenWithFoodStarts) {
    struct Case {
        const char* name;
        bool foodInside;
        game::lockerState door;
        bool starts;
    };
    const Case cases[] = {
        {"closed with food", true, game::lockerState::close, true},
        {"open with food", true, game::lockerState::open, false},
        {"closed and empty", false, game::lockerState::close, false},
        {"open and empty", false, game::lockerState::open, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (!c.foodInside) GameObject::DestroyImmediate(food);
        door->CurrentState(c.door);
        StepFrames(1);
        Tap(kOven);
        EXPECT_EQ(game->isGameStarted, c.starts);
        EXPECT_EQ(launcher->hasChild, c.starts);
    }
    TearDown();
    SetUp();
    door->CurrentState(game::lockerState::open);  // opened just before the press
    Tap(kOven);
    EXPECT_FALSE(game->isGameStarted);
    EXPECT_FALSE(launcher->GetComponent<BoxCollider2D>()->enabled());
}

// Back during the result ends the game at once, and the close it left behind
// does not end a new bake started right away.
TEST_F(BakingMiniGameTest, BackDuringTheResultAndANewBake) {
    StartFromTheOven();
    BakeAt(3.5f);
    Step(0.5f);
    backButton->Click();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(GameManager::Instance().ForMiniGame);
    EXPECT_EQ(Played("buttonClick"), 0u);  // this game's back button is silent

    Step(0.5f);
    StartFromTheOven();
    Step(2.0f);
    EXPECT_TRUE(game->isGameStarted);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(game->inTime);
}

// Back while the food is still fading in and the button held: nothing of the
// game keeps moving once it is closed.
TEST_F(BakingMiniGameTest, BackStopsTheFadeAndTheMarker) {
    StartFromTheOven();
    Press(kHoldButton);
    Step(1.0f);
    backButton->Click();
    Step(5.0f);
    EXPECT_EQ(game->Chicken->GetComponent<SpriteRenderer>()->color.a, 0.0f);
    EXPECT_EQ(MarkerX(), 0.0f);
    Lift(kHoldButton);
    StartFromTheOven();
    EXPECT_EQ(MarkerX(), 0.0f);
    EXPECT_FALSE(game->isTapped);
}

// A press that lands on the interface over the hold button heats nothing;
// an oven holder without food ends the bake without a crash.
TEST_F(BakingMiniGameTest, PressesOverTheInterfaceAndAnEmptyHolder) {
    StartFromTheOven();
    UiBox("Cover", kHoldButton, 2.5f, 2.5f);
    Press(kHoldButton);
    Step(0.5f);
    Lift(kHoldButton);
    EXPECT_EQ(MarkerX(), 0.0f);
    EXPECT_EQ(Played("buttonClick"), 0u);

    game->ToGetChicken = GameObject::Create("EmptyHolder");
    BakeAt(3.5f);
    EXPECT_EQ(Picture(), game->OverCooked);
    Step(2.1f);
    EXPECT_FALSE(GameManager::Instance().ForMiniGame);
}

}  // namespace
