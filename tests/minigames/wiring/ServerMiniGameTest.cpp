// The server wiring game: pieces dropped from the piece buttons, tiles turned by
// taps, the breadth-first path walk, both endings and the board they leave.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/GameManager.h"
#include "platform/ui/HoldButton.h"
#include "minigames/wiring/BlockType.h"
#include "minigames/wiring/ServerMiniGame.h"
#include "props/ForSwitch.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/MiniGameFixture.h"

using namespace engine;
using game::Block;
using game::BlockType;
using game::GameManager;
using game::ServerMiniGame;

namespace {

const Vector3 kPlug{8, -4, 0};

enum Piece { Elbow = 0, Cross = 1, Straight = 2, Tee = 3, DeadEnd = 4 };

// Board (world units, tiles 1.8 apart):
//        u0 (-2, 1.8)  u1 (0, 1.8)  u2 (2, 1.8)
//   S   t0 (-2, 0)    t1 (0, 0)    t2 (2, 0)    E
// S (-4, 0) is the server, E (4, 0) the computer (isLast). Every tile knows
// its four neighbours; t0's Left is the server, t2's Right the computer.
class ServerMiniGameTest : public MiniGameFixture {
public:
    void SetUp() override {
        MiniGameFixture::SetUp();
        popup = GameObject::Create("Popup");
        popup->SetActive(false);
        GameObject* gameObject = GameObject::Create("Wiring");
        game = gameObject->AddComponent<ServerMiniGame>();
        // The room's plug: tapped while out, it opens this game; only a completed path lights the rack.
        GameObject* plugObject = MakeSprite("Plug", kPlug, nullptr, 1.5f);
        lights = GameObject::Create("RackLights");
        lights->SetActive(false);
        plug = plugObject->AddComponent<game::ForSwitch>();
        plug->plug = plugObject->GetComponent<BoxCollider2D>();
        plug->hasMiniGame = true;
        plug->StartOnComplete = true;
        plug->SMG = gameObject;
        plug->EffectDueToplug.emplace_back(lights);
        game->Popup = popup;
        game->CharacterButton = characterButton;
        game->BackButton = backButton;
        game->mySwitch = plug;
        for (int i = 0; i < 5; ++i) game->SP.push_back(Picture("piece" + std::to_string(i)));
        GameObject* drag = MakeSprite("Piece", {0, 0, 0}, popup);
        game->ObjectToDrag = drag;

        start = MakeBlock("Server", {-4, 0, 0}, false);
        end = MakeBlock("Computer", {4, 0, 0}, false);
        end->isLast = true;
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col) {
                const char* names[2] = {"t", "u"};
                BlockType* b = MakeBlock(names[row] + std::to_string(col), {-2.0f + 2 * col, 1.8f * row, 0}, true);
                grid[row][col] = b;
                game->TapAble.emplace_back(&b->gameObject());
            }
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col) {
                BlockType* b = grid[row][col];
                if (row == 0) b->Top = grid[1][col];
                else b->Down = grid[0][col];
                b->Left = col > 0 ? grid[row][col - 1] : (row == 0 ? start : nullptr);
                b->Right = col < 2 ? grid[row][col + 1] : (row == 0 ? end : nullptr);
            }
        start->Right = grid[0][0];
        end->Left = grid[0][2];
        game->StartBlock = start;
        game->EndBlock = end;
        StepFrames(1);  // first frame: the back button's listener
    }

    BlockType* MakeBlock(const std::string& name, Vector3 at, bool tile) {
        GameObject* go = MakeSprite(name, at, popup, tile ? 1.8f : 0);
        auto* b = go->AddComponent<BlockType>();
        b->SM = game;
        if (tile) {
            go->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0};
            go->GetComponent<BoxCollider2D>()->SetEnabled(false);
        }
        return b;
    }

    BlockType* t(int col) { return grid[0][col]; }
    BlockType* u(int col) { return grid[1][col]; }

    // Holds a piece button, carries the piece to a world point and lets go, as the buttons do.
    void Drop(int piece, Vector3 at) {
        Press({at.x, at.y + 3, 0});
        game->PointerDown(piece);
        Drag(at);
        game->PointerUp();
        Lift(at);
    }
    void Place(int piece, BlockType* tile, int turns = 0) {
        Drop(piece, tile->gameObject().position());
        for (int i = 0; i < turns; ++i) Tap(tile->gameObject().position());
    }
    // A completed, then fully ended game.
    void Complete() {
        for (int c = 0; c < 3; ++c) Place(Straight, t(c), 1);
    }

    GameObject* popup = nullptr;
    ServerMiniGame* game = nullptr;
    game::ForSwitch* plug = nullptr;
    GameObject* lights = nullptr;
    BlockType* start = nullptr;
    BlockType* end = nullptr;
    std::array<std::array<BlockType*, 3>, 2> grid{};
};

// How the game is played: a tap on the plug starts it, three straight cables
// turned once join the server to the computer, the game closes and the rack lights up.
TEST_F(ServerMiniGameTest, ThreeTurnedCablesSwitchThePlugOn) {
    Tap(kPlug);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(GameManager::Instance().ForMiniGame);
    EXPECT_FALSE(characterButton->interactable);

    Complete();
    EXPECT_FALSE(game->MiniGameStarted);
    EXPECT_FALSE(lights->activeSelf());
    Step(1.0f);
    EXPECT_TRUE(lights->activeSelf());
    EXPECT_FALSE(popup->activeSelf());
    Step(0.6f);
    EXPECT_FALSE(GameManager::Instance().ForMiniGame);
    EXPECT_TRUE(characterButton->interactable);
    EXPECT_TRUE(lights->activeSelf());
}

// Open sides after each tap, as the room's players see them: one row per
// piece, the sides (Top, Down, Right, Left) after 1, 2, 3 and 4 taps.
TEST_F(ServerMiniGameTest, EveryPieceTurnsThroughItsFourSides) {
    using S = BlockType::Sides;
    struct Case {
        Piece piece;
        Block type;
        S atRest;
        std::array<S, 4> afterTaps;
    };
    const Case cases[] = {
        {Elbow, Block::type1, {1, 0, 1, 0}, {S{1, 0, 0, 1}, S{0, 1, 0, 1}, S{0, 1, 1, 0}, S{1, 0, 1, 0}}},
        {Cross, Block::type2, {1, 1, 1, 1}, {S{1, 1, 1, 1}, S{1, 1, 1, 1}, S{1, 1, 1, 1}, S{1, 1, 1, 1}}},
        {Straight, Block::type3, {1, 1, 0, 0}, {S{0, 0, 1, 1}, S{1, 1, 0, 0}, S{0, 0, 1, 1}, S{1, 1, 0, 0}}},
        {Tee, Block::type4, {1, 1, 0, 1}, {S{0, 1, 1, 1}, S{1, 1, 1, 0}, S{1, 0, 1, 1}, S{1, 1, 0, 1}}},
        {DeadEnd, Block::type5, {1, 0, 0, 0}, {S{0, 0, 0, 1}, S{0, 1, 0, 0}, S{0, 0, 1, 0}, S{1, 0, 0, 0}}},
    };
    game->StartThisGame();
    BlockType* tile = u(0);  // off the path, so no walk completes
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.piece));
        tile->ResetTile();
        Place(c.piece, tile);
        EXPECT_EQ(tile->myType, c.type);
        EXPECT_TRUE(tile->sides() == c.atRest);
        for (int tap = 0; tap < 4; ++tap) {
            Tap(tile->gameObject().position());
            EXPECT_TRUE(tile->sides() == c.afterTaps[static_cast<size_t>(tap)]) << "after tap " << tap + 1;
            const float z = tile->gameObject().localEulerAngles().z;
            const float want = 90.0f * static_cast<float>((tap + 1) % 4);
            EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), want, 0.01f) << "after tap " << tap + 1;
        }
    }
    EXPECT_TRUE(game->MiniGameStarted);
}

// A tile turned round and round never sticks at an inexact angle: the tenth
// tap still turns it, so the board never becomes impossible.
TEST_F(ServerMiniGameTest, ATileTurnedOftenKeepsTurning) {
    game->StartThisGame();
    Place(Elbow, u(1));
    for (int i = 0; i < 9; ++i) Tap(u(1)->gameObject().position());
    EXPECT_EQ(u(1)->quarterTurns, 1);
    EXPECT_TRUE((u(1)->sides() == BlockType::Sides{1, 0, 0, 1}));
    Tap(u(1)->gameObject().position());
    EXPECT_EQ(u(1)->quarterTurns, 2);
    EXPECT_TRUE((u(1)->sides() == BlockType::Sides{0, 1, 0, 1}));
}

// The walk looks only at the last tile it discovers.
TEST_F(ServerMiniGameTest, TheWalkCompletesOnlyWhenTheEndIsDiscoveredLast) {
    struct Case {
        const char* name;
        void (*build)(ServerMiniGameTest&);
        bool completes;
    };
    const Case cases[] = {
        {"three straights end on the computer",
         [](ServerMiniGameTest& f) { f.Complete(); }, true},
        {"a cross at the end reaches a tile past the computer",
         [](ServerMiniGameTest& f) {
             f.Place(Cross, f.u(2));
             f.Place(Straight, f.t(0), 1);
             f.Place(Straight, f.t(1), 1);
             f.Place(Cross, f.t(2));
         }, false},
        {"an empty end tile still ends the path",
         [](ServerMiniGameTest& f) {
             f.end->isLast = false;
             f.t(2)->isLast = true;
             f.Place(Straight, f.t(0), 1);
             f.Place(Straight, f.t(1), 1);
         }, true},
        {"a gap in the middle",
         [](ServerMiniGameTest& f) {
             f.Place(Straight, f.t(0), 1);
             f.Place(Straight, f.t(2), 1);
         }, false},
        {"a cable turned the wrong way",
         [](ServerMiniGameTest& f) {
             f.Place(Straight, f.t(0), 1);
             f.Place(Straight, f.t(1));
             f.Place(Straight, f.t(2), 1);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        game->StartThisGame();
        c.build(*this);
        EXPECT_EQ(!game->MiniGameStarted, c.completes);
        EXPECT_EQ(game->isChecking, c.completes);
        Step(1.6f);
        EXPECT_EQ(lights->activeSelf(), c.completes);
        EXPECT_EQ(GameManager::Instance().ForMiniGame, !c.completes);
    }
}

// Both endings leave the board as it was before the first game, and the flags
// and buttons of the room as they were.
TEST_F(ServerMiniGameTest, BothEndingsLeaveAnEmptyBoard) {
    for (bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "back button" : "completed path");
        TearDown();
        SetUp();
        game->StartThisGame();
        Place(Tee, u(0), 2);
        Place(Straight, t(0), 1);
        Place(Straight, t(1), 1);
        if (byBack) {
            backButton->Click();
            EXPECT_FALSE(backButton->interactable);
            EXPECT_EQ(Played("buttonClick"), 3u + 1u);  // three piece buttons, then back
        } else {
            Place(Straight, t(2), 1);
        }
        Step(1.6f);
        EXPECT_EQ(lights->activeSelf(), !byBack);
        lights->SetActive(false);
        for (const auto& ref : game->TapAble) {
            GameObject* tile = ref.get();
            auto* b = tile->GetComponent<BlockType>();
            EXPECT_EQ(b->myType, Block::None) << tile->name;
            EXPECT_FALSE(b->statusOfBlock || b->TopSide || b->DownSide || b->RightSide || b->LeftSide) << tile->name;
            EXPECT_EQ(tile->GetComponent<SpriteRenderer>()->color.a, 0.0f) << tile->name;
            EXPECT_NEAR(tile->localEulerAngles().z, 0.0f, 1e-4f) << tile->name;
            EXPECT_FALSE(tile->GetComponent<BoxCollider2D>()->enabled()) << tile->name;
        }
        EXPECT_EQ(game->ObjectToDrag->GetComponent<SpriteRenderer>()->color.a, 0.0f);
        EXPECT_TRUE(game->ForChecking.empty());
        EXPECT_FALSE(game->isChecking || game->MiniGameStarted || game->isEnding);
        EXPECT_FALSE(popup->activeSelf());
        EXPECT_FALSE(GameManager::Instance().ForMiniGame);
        EXPECT_TRUE(characterButton->interactable);
        EXPECT_TRUE(backButton->interactable);

        // The next game starts from the empty board and can be won.
        game->StartThisGame();
        Complete();
        Step(1.6f);
        EXPECT_TRUE(lights->activeSelf());
    }
}

// Back pressed within the first second of a completed path: the child's path
// still switches the plug on, and the one ending does not reset a game
// started right after it.
TEST_F(ServerMiniGameTest, BackDuringTheEndingIsIgnored) {
    game->StartThisGame();
    Complete();
    Step(0.5f);
    backButton->Click();
    Step(1.1f);  // the ending is over
    EXPECT_TRUE(lights->activeSelf());
    EXPECT_FALSE(GameManager::Instance().ForMiniGame);

    game->StartThisGame();
    Place(Cross, u(1));
    Step(2.0f);
    EXPECT_TRUE(game->MiniGameStarted);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(GameManager::Instance().ForMiniGame);
    EXPECT_TRUE(u(1)->statusOfBlock);
}

// Pieces land only close to an empty tile; a lost piece leaves the board as it was.
TEST_F(ServerMiniGameTest, PiecesLandOnlyOnEmptyTilesNearby) {
    game->StartThisGame();
    Drop(Cross, {-2.25f, 0, 0});  // 0.25 off t0: too far with the authored reach of 0.2
    EXPECT_FALSE(t(0)->statusOfBlock);
    Drop(Cross, {-1.85f, 0.1f, 0});
    EXPECT_EQ(t(0)->myType, Block::type2);
    Drop(DeadEnd, {-2, 0, 0});  // already filled: the piece is lost
    EXPECT_EQ(t(0)->myType, Block::type2);
    EXPECT_EQ(game->ObjectToDrag->GetComponent<SpriteRenderer>()->color.a, 0.0f);

    game->dropReach = 0.7f;  // a board with a kinder reach
    Drop(Elbow, {0.6f, 1.2f, 0});
    EXPECT_EQ(u(1)->myType, Block::type1);
}

// Presses over the interface turn no tile; presses outside a running game neither.
TEST_F(ServerMiniGameTest, PressesOverTheInterfaceTurnNothing) {
    game->StartThisGame();
    Place(Elbow, u(1));
    UiBox("Cover", u(1)->gameObject().position(), 1, 1);
    Tap(u(1)->gameObject().position());
    EXPECT_EQ(u(1)->quarterTurns, 0);
    Tap(u(1)->gameObject().position() + Vector3{0.8f, 0.8f, 0});  // the tile's corner, off the cover
    EXPECT_EQ(u(1)->quarterTurns, 1);
    EXPECT_EQ(Played("SelectClick"), 1u);
}

// The piece buttons on the screen: holding one picks up its piece, the finger
// carries it, letting go over a tile places it; a press on the button is not a
// press on the board.
TEST_F(ServerMiniGameTest, PieceButtonsHeldByTheFinger) {
    GameObject* buttonObject = UiBox("CrossButton", {-2, -4, 0}, 1.5f, 1.5f, true);
    auto* hold = buttonObject->AddComponent<engine::HoldButton>();
    hold->onPress.push_back({&game->gameObject(), "PointerDown", {MethodArg::Kind::Int, Cross, 0, {}}});
    hold->onRelease.push_back({&game->gameObject(), "PointerUp", {}});
    game->StartThisGame();
    StepFrames(1);
    Press({-2, -4, 0});
    EXPECT_TRUE(game->isTouched);
    Drag({-1, -1, 0});
    EXPECT_NEAR(game->ObjectToDrag->position().x, -1.0f, 1e-3f);
    Drag({-2, 0, 0});
    Lift({-2, 0, 0});
    EXPECT_FALSE(game->isTouched);
    EXPECT_EQ(t(0)->myType, Block::type2);
    EXPECT_EQ(t(0)->quarterTurns, 0);  // the release over the tile is no tap
}

}  // namespace
