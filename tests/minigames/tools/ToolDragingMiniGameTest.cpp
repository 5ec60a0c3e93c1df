// The tool board's game: the board that locks and unlocks the room's tools,
// the bar of tools drawn at random, one tool held at a time, outlines that
// accept only their own tool, and the count of each game.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "items/Interactable.h"
#include "minigames/tools/ToStartToolMiniGame.h"
#include "minigames/tools/ToolDragging.h"
#include "minigames/tools/ToolDragingMiniGame.h"
#include "platform/base/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/MiniGameFixture.h"

using namespace engine;
using game::GameManager;
using game::ToolDragging;
using game::ToolDragingMiniGame;
using game::ToStartToolMiniGame;

namespace {

constexpr int kTools = 5;
const Vector3 kBoard{-6, 2, 0};

// Outlines at (-6 + 3i, 2) in the overlay, the bar at y -4 (its places at x -4, 0, 4).
class ToolDragingMiniGameTest : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        Random::Seed(11);
        tools.clear();
        roomTools.clear();
        popup = GameObject::Create("Popup");
        popup->SetActive(false);
        game = GameObject::Create("ToolGame")->AddComponent<ToolDragingMiniGame>();
        game->Popup = popup;
        game->CharacterButton = characterButton;
        game->BackButton = backButton;
        GameObject* bar = GameObject::Create("Bar", popup);
        bar->SetPosition({0, -4, 0});
        for (int i = 0; i < kTools; ++i) {
            GameObject* outline = MakeSprite("Outline" + std::to_string(i), {-6.0f + 3 * i, 2, 0}, popup);
            outline->GetComponent<SpriteRenderer>()->sprite = nullptr;
            game->listOfReference.emplace_back(outline);
            game->ReferenceImages.push_back(Picture("outline" + std::to_string(i)));
            GameObject* tool = MakeSprite("Tool" + std::to_string(i), {0, -4, 0}, bar, 1.6f);
            tool->SetActive(false);
            tool->SetLocalScale({0.7f, 0.7f, 1});
            auto* drag = tool->AddComponent<ToolDragging>();
            drag->ReferenceOfObject = outline;
            drag->TM = game;
            drag->dropReach = 0.5f;
            game->listOfObjects.emplace_back(tool);
            tools.push_back(tool);
        }
        game->positionInBar = {-4, 0, 4};

        GameObject* board = MakeSprite("Board", kBoard, nullptr, 3);
        launcher = board->AddComponent<ToStartToolMiniGame>();
        for (int i = 0; i < 2; ++i) {
            GameObject* hook = GameObject::Create("Hook" + std::to_string(i), board);
            GameObject* holder = GameObject::Create("Holder", hook);
            GameObject* tool = GameObject::Create("Hammer", holder);
            roomTools.push_back(tool->AddComponent<game::Interactable>());
        }
        launcher->TG = game;
        game->TMG = launcher;
        StepFrames(1);
    }

    bool RoomToolsDraggable() const {
        return std::all_of(roomTools.begin(), roomTools.end(), [](auto* t) { return t->isAllowToDrag; });
    }
    bool RoomToolsLocked() const {
        return std::none_of(roomTools.begin(), roomTools.end(), [](auto* t) { return t->isAllowToDrag; });
    }
    Vector3 OutlineOf(int tool) const { return game->listOfReference[static_cast<size_t>(tool)]->position(); }
    void Carry(Vector3 from, Vector3 to) {
        Press(from);
        Drag((from + to) * 0.5f);
        Drag(to);
        Lift(to);
    }
    void StartFromTheBoard() {
        Tap(kBoard);
        ASSERT_TRUE(game->isPlaying);
    }

    GameObject* popup = nullptr;
    ToolDragingMiniGame* game = nullptr;
    ToStartToolMiniGame* launcher = nullptr;
    std::vector<GameObject*> tools;
    std::vector<game::Interactable*> roomTools;
};

// How the game is played: the board locks the room's tools after 2 s; pressed,
// it shows three different tools in the bar; each carried to its outline fills
// it; the third ends the game and the room's tools are free again.
TEST_F(ToolDragingMiniGameTest, ThreeToolsOnTheirOutlines) {
    Step(2.1f);
    EXPECT_TRUE(RoomToolsLocked());
    StartFromTheBoard();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(GameManager::Instance().ForMiniGame);
    ASSERT_EQ(game->drawn.size(), 3u);
    EXPECT_EQ(std::set<int>(game->drawn.begin(), game->drawn.end()).size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        GameObject* tool = tools[static_cast<size_t>(game->drawn[i])];
        EXPECT_TRUE(tool->activeSelf());
        EXPECT_EQ(tool->localPosition().x, game->positionInBar[i]);
        EXPECT_EQ(game->listOfReference[static_cast<size_t>(game->drawn[i])]->GetComponent<SpriteRenderer>()->sprite,
                  game->ReferenceImages[static_cast<size_t>(game->drawn[i])]);
    }
    for (size_t i = 0; i < 3; ++i) {
        const int b = game->drawn[i];
        EXPECT_EQ(ToolDragingMiniGame::counterForComplete, static_cast<int>(i));
        Carry(tools[static_cast<size_t>(b)]->position(), OutlineOf(b) + Vector3{0.3f, -0.3f, 0});
        EXPECT_FALSE(tools[static_cast<size_t>(b)]->activeSelf());
        EXPECT_EQ(game->listOfReference[static_cast<size_t>(b)]->GetComponent<SpriteRenderer>()->sprite->path,
                  "test/Tool" + std::to_string(b) + ".svg");
    }
    EXPECT_FALSE(game->isPlaying);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(GameManager::Instance().ForMiniGame);
    EXPECT_TRUE(characterButton->interactable);
    EXPECT_TRUE(RoomToolsDraggable());
    EXPECT_TRUE(ToolDragingMiniGame::IsObjectTapped);
    EXPECT_EQ(Played("hitPSEffect"), 4u);  // each tool, then the end

    Tap(kBoard);  // once per visit
    EXPECT_FALSE(game->isPlaying);
}

// A tool let go on another tool's outline, or in the open, springs back to
// where it was picked up, at the bar's size and order.
TEST_F(ToolDragingMiniGameTest, OnlyItsOwnOutlineAcceptsATool) {
    StartFromTheBoard();
    const int a = game->drawn[0], b = game->drawn[1];
    GameObject* tool = tools[static_cast<size_t>(a)];
    const Vector3 home = tool->position();
    Press(home);
    Drag(OutlineOf(b));
    EXPECT_EQ(tool->localScale().x, 1.0f);
    EXPECT_EQ(tool->GetComponent<SpriteRenderer>()->sortingOrder, 10);
    Lift(OutlineOf(b));
    EXPECT_TRUE(tool->activeSelf());
    EXPECT_NEAR(tool->position().x, home.x, 1e-4f);
    EXPECT_NEAR(tool->position().y, home.y, 1e-4f);
    EXPECT_NEAR(tool->localScale().x, 0.7f, 1e-6f);
    EXPECT_EQ(tool->GetComponent<SpriteRenderer>()->sortingOrder, 5);
    EXPECT_EQ(game->listOfReference[static_cast<size_t>(b)]->GetComponent<SpriteRenderer>()->sprite,
              game->ReferenceImages[static_cast<size_t>(b)]);
    EXPECT_EQ(ToolDragingMiniGame::counterForComplete, 0);
    EXPECT_FALSE(ToolDragingMiniGame::IsObjectTapped);
}

// Two tools under one finger: only one is picked up, the other stays in the bar.
TEST_F(ToolDragingMiniGameTest, OneToolAtATime) {
    StartFromTheBoard();
    GameObject* first = tools[static_cast<size_t>(game->drawn[0])];
    GameObject* second = tools[static_cast<size_t>(game->drawn[1])];
    second->SetPosition(first->position());
    const Vector3 home = first->position();
    Press(home);
    Drag({0, 0, 0});
    const int held = (first->position().x == 0) + (second->position().x == 0);
    EXPECT_EQ(held, 1);
    EXPECT_TRUE(ToolDragingMiniGame::IsObjectTapped);
    Lift({0, 0, 0});
    // A press over the interface picks nothing up.
    UiBox("Cover", home, 2, 2);
    Press(home);
    EXPECT_FALSE(ToolDragingMiniGame::IsObjectTapped);
    Lift(home);
}

// The count starts from 0 in every game, also in a later visit of the room.
TEST_F(ToolDragingMiniGameTest, TheCountStartsFromZeroEachGame) {
    StartFromTheBoard();
    for (int b : std::vector<int>(game->drawn)) Carry(tools[static_cast<size_t>(b)]->position(), OutlineOf(b));
    ASSERT_FALSE(game->isPlaying);
    EXPECT_EQ(ToolDragingMiniGame::counterForComplete, 3);

    // The room again: a fresh board and game, the statics as the last visit left them.
    GameObject* board2 = MakeSprite("Board2", {6, 2, 0}, nullptr, 3);
    auto* launcher2 = board2->AddComponent<ToStartToolMiniGame>();
    launcher2->TG = game;
    game->TMG = launcher2;
    StepFrames(1);
    Tap({6, 2, 0});
    ASSERT_TRUE(game->isPlaying);
    EXPECT_EQ(ToolDragingMiniGame::counterForComplete, 0);
    const int b = game->drawn[0];
    Carry(tools[static_cast<size_t>(b)]->position(), OutlineOf(b));
    EXPECT_TRUE(game->isPlaying);  // one of three
}

// Left by the back button, even within the board's first 2 s: the room's tools
// are free for the rest of the visit and stay so.
TEST_F(ToolDragingMiniGameTest, BackUnlocksTheToolsForGood) {
    for (float startAt : {0.5f, 2.5f}) {
        SCOPED_TRACE(startAt);
        TearDown();
        SetUp();
        Step(startAt);
        StartFromTheBoard();
        Step(0.3f);
        backButton->Click();
        EXPECT_FALSE(game->isPlaying);
        EXPECT_FALSE(GameManager::Instance().ForMiniGame);
        EXPECT_EQ(Played("buttonClick"), 2u);  // the start and back
        EXPECT_EQ(Played("hitPSEffect"), 1u);
        Step(3.0f);
        EXPECT_TRUE(RoomToolsDraggable());
        Tap(kBoard);
        EXPECT_FALSE(game->isPlaying);
    }
}

// Authored mistakes are reported and survived: a bar longer than the tools,
// a board child without a tool two levels down, a press while an item is held.
TEST_F(ToolDragingMiniGameTest, AuthoredMistakesAndRefusals) {
    GameObject::Create("Empty", &launcher->gameObject());
    game->positionInBar = {-6, -4, -2, 0, 2, 4, 6};
    game::ItemMover::selectedItem = popup;
    Tap(kBoard);
    EXPECT_FALSE(game->isPlaying);
    game::ItemMover::selectedItem = nullptr;
    StartFromTheBoard();
    EXPECT_EQ(game->drawn.size(), static_cast<size_t>(kTools));
    Step(2.5f);
    EXPECT_TRUE(RoomToolsDraggable());  // started in time: no lock afterwards
    for (int b : std::vector<int>(game->drawn)) Carry(tools[static_cast<size_t>(b)]->position(), OutlineOf(b));
    EXPECT_FALSE(game->isPlaying);
}

}  // namespace
