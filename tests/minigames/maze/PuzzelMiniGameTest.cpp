// The vent maze: the hole that starts it, the held direction buttons walking
// the character, walls, the exit and the way back.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameManager.h"
#include "platform/ui/HoldButton.h"
#include "minigames/maze/ForMiniGameCharacter.h"
#include "minigames/maze/PuzzelMiniGame.h"
#include "minigames/maze/ToStartMazeGame.h"
#include "platform/base/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/MiniGameFixture.h"

using namespace engine;
using game::GameManager;
using game::PuzzelMiniGame;
using game::ToStartMazeGame;

namespace {

// The maze's origin is at world (-2, -1), so the entrance (local 3.547, 0.989)
// is at world (1.547, -0.011).
const Vector3 kEntrance{1.547f, -0.011f, 0};

class PuzzelMiniGameTest : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        Random::Seed(3);
        holes.clear();
        popup = GameObject::Create("Popup");
        popup->SetActive(false);
        game = GameObject::Create("MazeGame")->AddComponent<PuzzelMiniGame>();
        game->Popup = popup;
        game->CharacterButton = characterButton;
        game->BackButton = backButton;
        maze = GameObject::Create("Maze", popup);
        maze->SetPosition({-2, -1, 0});
        character = MakeSprite("Walker", {0, 0, 0}, maze, 0.6f);
        body = character->AddComponent<Rigidbody2D>();
        body->bodyType = Rigidbody2D::BodyType::Kinematic;
        character->AddComponent<game::ForMiniGameCharacter>()->PG = game;
        game->Character = body;
        for (int i = 0; i < 3; ++i) {
            GameObject* hole = MakeSprite("Hole" + std::to_string(i), {-6.0f + 4 * i, 4, 0}, nullptr, 1.5f);
            hole->SetActive(false);
            holes.push_back(hole);
        }
        launcher = GameObject::Create("Vents")->AddComponent<ToStartMazeGame>();
        for (auto* h : holes) launcher->Holes.emplace_back(h);
        launcher->PM = game;
        game->SM = launcher;
        StepFrames(1);
    }
    GameObject* Shown() const { return launcher->ShownHole(); }
    int ShownCount() const {
        int n = 0;
        for (auto* h : holes) n += h->activeSelf();
        return n;
    }
    void StartFromTheHole() {
        Tap(Shown()->position());
        ASSERT_TRUE(game->isGameStarted);
    }
    Vector3 At() const { return character->position(); }
    float Facing() const { return std::fmod(character->localEulerAngles().z + 360.0f, 360.0f); }
    // A wall: a solid box at a world point.
    GameObject* Wall(Vector3 at, Vector2 size) {
        GameObject* w = GameObject::Create("Wall", maze);
        w->SetPosition(at);
        w->AddComponent<BoxCollider2D>()->SetSize(size);
        return w;
    }

    GameObject* popup = nullptr;
    PuzzelMiniGame* game = nullptr;
    GameObject* maze = nullptr;
    GameObject* character = nullptr;
    Rigidbody2D* body = nullptr;
    std::vector<GameObject*> holes;
    ToStartMazeGame* launcher = nullptr;
};

// How the game is played: a hole is shown; pressing it hides it and opens the
// maze with the character at the entrance.
TEST_F(PuzzelMiniGameTest, TheShownHoleStartsTheMaze) {
    EXPECT_EQ(ShownCount(), 1);
    character->SetPosition({5, 5, 0});
    StartFromTheHole();
    EXPECT_EQ(ShownCount(), 0);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(GameManager::Instance().ForMiniGame);
    EXPECT_FALSE(characterButton->interactable);
    EXPECT_NEAR(At().x, kEntrance.x, 1e-3f);
    EXPECT_NEAR(At().y, kEntrance.y, 1e-3f);
    EXPECT_NEAR(Facing(), 270.0f, 1e-3f);
}

// Both axes held walk diagonally at the game's speed, facing right (the x rule
// comes first); releasing stops the character at once.
TEST_F(PuzzelMiniGameTest, ADiagonalWalkStopsOnRelease) {
    StartFromTheHole();
    game->speed = 2;
    game->RightLeftTap(1);
    game->UpDownTap(1);
    Step(1.0f);
    const Vector3 moved = At() - kEntrance;
    EXPECT_NEAR(moved.x, std::sqrt(2.0f), 0.1f);
    EXPECT_NEAR(moved.y, std::sqrt(2.0f), 0.1f);
    EXPECT_NEAR(Facing(), 270.0f, 1e-3f);

    game->RightLeftUp();
    game->UpDownUp();
    StepFrames(2);
    const Vector3 stopped = At();
    Step(1.0f);
    EXPECT_NEAR(At().x, stopped.x, 1e-4f);
    EXPECT_NEAR(At().y, stopped.y, 1e-4f);

    struct Case { int x, y; float facing; };
    for (Case c : {Case{-1, 0, 90}, Case{0, 1, 0}, Case{0, -1, 180}, Case{-1, -1, 90}}) {
        if (c.x) game->RightLeftTap(c.x);
        if (c.y) game->UpDownTap(c.y);
        Step(0.2f);
        EXPECT_NEAR(Facing(), c.facing, 1e-3f) << c.x << "," << c.y;
        game->RightLeftUp();
        game->UpDownUp();
    }
}

// The direction buttons on the screen: held, the character walks; let go, it stops.
TEST_F(PuzzelMiniGameTest, HeldDirectionButtons) {
    GameObject* right = UiBox("Right", {7, -4, 0}, 1.5f, 1.5f, true);
    right->SetParent(canvas);
    auto* hold = right->AddComponent<engine::HoldButton>();
    hold->onPress.push_back({&game->gameObject(), "RightLeftTap", {MethodArg::Kind::Int, 1, 0, {}}});
    hold->onRelease.push_back({&game->gameObject(), "RightLeftUp", {}});
    StartFromTheHole();
    Press({7, -4, 0});
    Step(1.0f);
    Lift({7, -4, 0});
    const float x = At().x;
    EXPECT_NEAR(x - kEntrance.x, 1.0f, 0.1f);
    Step(0.5f);
    EXPECT_NEAR(At().x, x, 1e-4f);
    EXPECT_EQ(game->xPos, 0.0f);
}

// The maze's walls stop the character's body; it slides along them.
TEST_F(PuzzelMiniGameTest, WallsStopTheCharacter) {
    Wall({kEntrance.x + 1.3f, 0, 0}, {0.4f, 6});
    StartFromTheHole();
    game->speed = 3;
    game->RightLeftTap(1);
    Step(2.0f);
    EXPECT_LT(At().x, kEntrance.x + 1.3f - 0.2f - 0.3f + 0.05f);
    EXPECT_GT(At().x, kEntrance.x + 0.5f);
    game->UpDownTap(1);  // still pressing into the wall, and up: it slides up
    Step(0.5f);
    EXPECT_GT(At().y, kEntrance.y + 1.0f);
}

// The exit and the back button end the game alike: the character back at the
// entrance, a hole shown again, the direction cleared for the next game.
TEST_F(PuzzelMiniGameTest, TheExitAndBackBothReturnTheCharacter) {
    for (bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "back" : "exit");
        TearDown();
        SetUp();
        GameObject* finish = GameObject::Create("Finish", maze);
        finish->SetPosition({kEntrance.x, kEntrance.y + 2, 0});
        auto* trigger = finish->AddComponent<BoxCollider2D>();
        trigger->SetSize({1, 0.5f});
        trigger->SetTrigger(true);
        StartFromTheHole();
        game->UpDownTap(1);  // walking; its release never arrives
        Step(byBack ? 0.8f : 3.0f);
        if (byBack) {
            EXPECT_TRUE(game->isGameStarted);
            backButton->Click();
        }
        EXPECT_FALSE(game->isGameStarted);
        EXPECT_FALSE(popup->activeSelf());
        EXPECT_FALSE(GameManager::Instance().ForMiniGame);
        EXPECT_TRUE(characterButton->interactable);
        EXPECT_TRUE(backButton->interactable);
        EXPECT_EQ(ShownCount(), 1);
        EXPECT_NEAR(At().x, kEntrance.x, 1e-3f);
        EXPECT_NEAR(At().y, kEntrance.y, 1e-3f);
        EXPECT_EQ(game->xPos, 0.0f);
        EXPECT_EQ(game->yPos, 0.0f);

        StartFromTheHole();
        Step(1.0f);
        EXPECT_NEAR(At().y, kEntrance.y, 1e-3f);  // the next game's character waits for a button
    }
}

// Presses that start nothing: over the interface, on a hidden hole, during a game.
TEST_F(PuzzelMiniGameTest, PressesThatStartNothing) {
    GameObject* shown = Shown();
    UiBox("Cover", shown->position(), 1, 1);
    Tap(shown->position());
    EXPECT_FALSE(game->isGameStarted);
    for (auto* h : holes)
        if (h != shown) Tap(h->position());
    EXPECT_FALSE(game->isGameStarted);
    GameManager::Instance().ForUI = true;
    Tap(shown->position() + Vector3{0.65f, 0.65f, 0});
    EXPECT_FALSE(game->isGameStarted);
    GameManager::Instance().ForUI = false;
    Tap(shown->position() + Vector3{0.65f, 0.65f, 0});
    EXPECT_TRUE(game->isGameStarted);
}

}  // namespace
