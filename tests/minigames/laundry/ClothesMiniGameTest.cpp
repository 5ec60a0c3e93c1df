// The laundry's catching game: the launcher machine, garments dropped from the
// pipes and caught by the dragged cart, the progress bar and the ending.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "core/MainScript.h"
#include "minigames/laundry/Clothes.h"
#include "minigames/laundry/ClothesMiniGame.h"
#include "minigames/laundry/ToStartWashingMiniGame.h"
#include "props/WashingMachine.h"
#include "platform/base/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/MiniGameFixture.h"

using namespace engine;
using game::Clothes;
using game::ClothesMiniGame;
using game::GameManager;
using game::ToStartWashingMiniGame;

namespace {

constexpr int kSlots = 13;

class ClothesMiniGameTest : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        Random::Seed(7);
        machines.clear();

        popup = GameObject::Create("Popup");
        popup->SetActive(false);
        GameObject* controller = GameObject::Create("Laundry");
        game = controller->AddComponent<ClothesMiniGame>();
        keep = GameObject::Create("Keep", controller);  // not a garment
        game->Popup = popup;
        game->CharacterButton = characterButton;
        game->BackButton = backButton;
        game->Timer = MakeSprite("Bar", {0, 5, 0}, popup)->GetComponent<SpriteRenderer>();
        game->Timer->SetDrawMode(SpriteDrawMode::Sliced);
        game->Timer->size = {0, 0.5f};
        cart = MakeSprite("Cart", {0, -4, 0}, popup, 2);
        cart->tag = "Cart";
        MakeSprite("Picture", {0, -4, 0}, cart);
        for (int i = 1; i <= kSlots; ++i)
            MakeSprite("Slot" + std::to_string(i), {0, -4, 0}, cart)->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0};
        game->cart = cart;
        game->Pipes.emplace_back(MakeSprite("Pipe", {0, 4, 0}, popup));
        GameObject* sink = MakeSprite("Sink", {0, -6.5f, 0}, popup, 0);
        sink->AddComponent<BoxCollider2D>()->SetSize({30, 1});
        sink->tag = "ClothDestroy";
        GameObject* templates = GameObject::Create("Templates");
        templates->SetActive(false);
        for (int i = 1; i <= 3; ++i) {
            GameObject* t = MakeSprite("Shirt" + std::to_string(i), {0, 0, 0}, templates, 0.8f);
            t->GetComponent<BoxCollider2D>()->SetTrigger(true);
            t->AddComponent<Rigidbody2D>();
            t->AddComponent<Clothes>()->clothesNumber = i;
            game->Clothes.emplace_back(t);
        }
        for (int i = 0; i < 3; ++i) {
            GameObject* m = MakeSprite("Machine" + std::to_string(i), {-6.0f + 6 * i, -2, 0}, nullptr, 2);
            machines.push_back(m->AddComponent<game::WashingMachine>());
        }
        launcherObject = GameObject::Create("Launcher");
        launcher = launcherObject->AddComponent<ToStartWashingMiniGame>();
        for (auto* m : machines) launcher->allMachines.emplace_back(m);
        launcher->CM = game;
        game->WM = launcher;
        StepFrames(1);
    }

    Vector3 Chosen() const { return launcher->ChosenMachine()->gameObject().position(); }
    float BarWidth() const { return game->Timer->size.x; }
    int ShownSlots() const {
        int n = 0;
        for (size_t i = 1; i < cart->childCount(); ++i) n += cart->GetChild(i)->GetComponent<SpriteRenderer>()->color.a > 0;
        return n;
    }
    int Garments() const {
        int n = 0;
        for (const auto& c : game->gameObject().children()) n += c->GetComponent<Clothes>() != nullptr;
        return n;
    }
    void StartFromTheMachine() {
        Step(1.0f);
        ASSERT_TRUE(launcher->hasChosen);
        Tap(Chosen());
        ASSERT_TRUE(game->isGameStarted);
    }

    GameObject* popup = nullptr;
    ClothesMiniGame* game = nullptr;
    GameObject* keep = nullptr;
    GameObject* cart = nullptr;
    std::vector<game::WashingMachine*> machines;
    GameObject* launcherObject = nullptr;
    ToStartWashingMiniGame* launcher = nullptr;
};

// How the game is played: the chosen machine starts it, garments fall from
// the pipe into the cart below it, the eleventh catch wins, and 2 s later the
// laundry is back with a newly chosen machine.
TEST_F(ClothesMiniGameTest, ElevenCatchesWin) {
    Step(1.0f);
    const int chosen = launcher->randomSelected;
    EXPECT_FALSE(machines[static_cast<size_t>(chosen)]->enabled());
    Tap(Chosen());
    EXPECT_TRUE(game->isGameStarted);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(GameManager::Instance().ForMiniGame);
    EXPECT_FALSE(characterButton->interactable);

    int lastShown = 0;
    for (int i = 0; i < 200 && game->isGameStarted; ++i) {
        Step(0.1f);
        const int shown = ShownSlots();
        if (shown != lastShown && shown < ClothesMiniGame::CatchesToWin())
            EXPECT_NEAR(BarWidth(), 0.615f * static_cast<float>(shown), 1e-3f) << "after catch " << shown;
        lastShown = shown;
    }
    EXPECT_FALSE(game->isGameStarted);
    EXPECT_EQ(ShownSlots(), 11);
    EXPECT_EQ(ClothesMiniGame::CatchesToWin(), 11);
    EXPECT_EQ(Played("hitPSEffect"), 1u);
    EXPECT_TRUE(GameManager::Instance().ForMiniGame);
    Step(2.1f);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(GameManager::Instance().ForMiniGame);
    EXPECT_TRUE(characterButton->interactable);
    EXPECT_EQ(BarWidth(), 0.0f);
    EXPECT_EQ(ShownSlots(), 0);
    EXPECT_EQ(Garments(), 0);
    EXPECT_FALSE(keep->destroyPending());  // only garments go with the game
    // Exactly one machine is the launcher again; the others work.
    int off = 0;
    for (auto* m : machines) off += !m->enabled();
    EXPECT_EQ(off, 1);
    EXPECT_FALSE(machines[static_cast<size_t>(launcher->randomSelected)]->enabled());
}

// The count, driven catch by catch: the bar's width, the slot shown, the catch
// that wins, catches during the ending, and one past the cart's last slot.
TEST_F(ClothesMiniGameTest, CatchesFillTheSlotsAndTheBar) {
    StartFromTheMachine();
    game->StopAllSequences();  // no garments from the pipe: the catches come from the test
    for (int n = 1; n <= 10; ++n) {
        game->Collected(1 + n % 3);
        EXPECT_NEAR(BarWidth(), 0.615f * static_cast<float>(n), 1e-3f);
        EXPECT_TRUE(game->isGameStarted);
    }
    game->Collected(2);  // the eleventh
    EXPECT_FALSE(game->isGameStarted);
    EXPECT_EQ(ShownSlots(), 11);
    game->Collected(3);  // landing during the ending: shown, the bar stays
    game->Collected(1);
    EXPECT_EQ(ShownSlots(), 13);
    EXPECT_NEAR(BarWidth(), 6.15f, 1e-3f);
    game->Collected(1);  // past the last slot: ignored
    game->Collected(9);  // no such template: ignored
    EXPECT_EQ(game->counterForClothes, kSlots + 1);
    EXPECT_EQ(Played("hitPSEffect"), 1u);
    Step(2.1f);
    EXPECT_FALSE(GameManager::Instance().ForMiniGame);
    EXPECT_EQ(ShownSlots(), 0);
}

// A garment that meets two parts of the cart in one step is one catch.
TEST_F(ClothesMiniGameTest, AGarmentCaughtTwiceCountsOnce) {
    GameObject* rim = GameObject::Create("Rim", cart);
    rim->SetPosition({0, -4, 0});
    rim->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    rim->tag = "Cart";
    rim->SetAsFirstSibling();  // child 0 is not a slot
    StartFromTheMachine();
    game->StopAllSequences();
    GameObject* shirt = GameObject::Instantiate(*game->Clothes[0], &game->gameObject());
    shirt->SetPosition({0, -3.5f, 0});
    shirt->SetActive(true);
    shirt->GetComponent<Clothes>()->CM = game;
    Step(0.1f);
    EXPECT_EQ(game->counterForClothes, 2);
    EXPECT_NEAR(BarWidth(), 0.615f, 1e-4f);
}

// The cart follows the finger sideways only, never further than 5.11 from the camera.
TEST_F(ClothesMiniGameTest, TheCartStaysWithinItsLimits) {
    cameraObject->SetPosition({3, 0, -10});
    cart->SetPosition({3, -4, 0});
    for (auto* m : machines) m->gameObject().SetPosition(m->gameObject().position() + Vector3{3, 0, 0});
    StartFromTheMachine();
    game->StopAllSequences();
    Press({3, -4, 0});
    EXPECT_TRUE(game->isTapped);
    struct Case { float fingerX, cartX; };
    for (Case c : {Case{5, 5}, Case{20, 8.11f}, Case{-20, -2.11f}, Case{1, 1}}) {
        Drag({c.fingerX, 2, 0});
        EXPECT_NEAR(cart->position().x, c.cartX, 1e-3f) << c.fingerX;
        EXPECT_NEAR(cart->position().y, -4.0f, 1e-4f);
    }
    Lift({1, 2, 0});
    Drag({0, 0, 0});
    EXPECT_NEAR(cart->position().x, 1.0f, 1e-3f);
    // A press over the interface does not take the cart.
    UiBox("Cover", {1, -4, 0}, 3, 3);
    Press({1, -4, 0});
    EXPECT_FALSE(game->isTapped);
}

// Back during the ending does nothing, so a game started right after it is not reset.
TEST_F(ClothesMiniGameTest, OneEndingAtATime) {
    StartFromTheMachine();
    game->StopAllSequences();
    backButton->Click();
    EXPECT_FALSE(backButton->interactable);
    Step(1.0f);
    backButton->interactable = true;  // even a second press that gets through
    backButton->Click();
    Step(1.1f);
    EXPECT_FALSE(GameManager::Instance().ForMiniGame);
    EXPECT_EQ(Played("buttonClick"), 2u);  // the launcher's press and one back
    Tap(Chosen());
    ASSERT_TRUE(game->isGameStarted);
    Step(2.5f);
    EXPECT_TRUE(game->isGameStarted);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(GameManager::Instance().ForMiniGame);
}

// The launcher: nothing in the room's first second, nothing while an item is
// held, and an empty machine list is reported rather than fatal.
TEST_F(ClothesMiniGameTest, TheLauncherRefusesWhenItMust) {
    Tap(machines[0]->gameObject().position());
    Tap(machines[1]->gameObject().position());
    Tap(machines[2]->gameObject().position());
    EXPECT_FALSE(game->isGameStarted);
    Step(1.0f);
    game::ItemMover::selectedItem = keep;
    Tap(Chosen());
    EXPECT_FALSE(game->isGameStarted);
    game::ItemMover::selectedItem = nullptr;
    Tap(Chosen() + Vector3{1.2f, 0, 0});  // beside the machine
    EXPECT_FALSE(game->isGameStarted);
    Tap(Chosen());
    EXPECT_TRUE(game->isGameStarted);

    launcher->allMachines.clear();
    launcher->ToSelectMachine();  // logged
    EXPECT_EQ(launcher->ChosenMachine(), nullptr);
}

}  // namespace
