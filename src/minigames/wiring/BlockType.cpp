/*
 * Keeps a wiring tile's piece, turn and open sides in step and passes taps on to the game. The
 * game's path walk reads the side flags, so a change has to update them before TrackThePath runs.
 * ServerMiniGame fills a tile through setMyType and empties it through ResetTile; Update handles
 * the turns in between.
 */
#include "minigames/wiring/BlockType.h"

#include <string>

#include "minigames/MiniGameFrame.h"
#include "minigames/wiring/ServerMiniGame.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(BlockType)

namespace {

// Open sides of each piece at rotation 0 (piece index = type - 1).
BlockType::Sides BaseSides(Block type) {
    switch (type) {
        case Block::type1: return {true, false, true, false};  // elbow: Top, Right
        case Block::type2: return {true, true, true, true};    // cross
        case Block::type3: return {true, true, false, false};  // straight: Top, Down
        case Block::type4: return {true, true, false, true};   // T-junction: Top, Down, Left
        case Block::type5: return {true, false, false, false}; // dead end: Top
        case Block::None: break;
    }
    return {};
}

}  // namespace

// Turns the base sides one step at a time. An elbow (Top, Right) after one turn is open at Top and
// Left: the old Top moves to Left and the old Right to Top.
BlockType::Sides BlockType::SidesOf(Block type, int turns) {
    Sides s = BaseSides(type);
    // Brings the count into 0..3. In C++ % keeps the sign, hence the + 4: -1 gives -1 + 4 = 3.
    turns = ((turns % 4) + 4) % 4;
    for (int i = 0; i < turns; ++i) {
        // Counter-clockwise: Top -> Left -> Down -> Right -> Top.
        Sides n;
        n.left = s.top;
        n.down = s.left;
        n.right = s.down;
        n.top = s.right;
        s = n;
    }
    return s;
}

void BlockType::setMyType(int t) {
    if (t == 5) {
        myType = Block::None;
        TopSide = DownSide = RightSide = LeftSide = false;
        quarterTurns = 0;
        return;
    }
    if (t < 0 || t > 5) {
        Log::Warning("BlockType on \"" + gameObject().Path() + "\": no piece with index " + std::to_string(t));
        return;
    }
    myType = static_cast<Block>(t + 1);
    const Sides s = BaseSides(myType);
    // Opens sides without closing others, so the tile has to be emptied first; sides of an earlier
    // piece would stay open until Turn works them out afresh.
    if (s.top) TopSide = true;
    if (s.down) DownSide = true;
    if (s.right) RightSide = true;
    if (s.left) LeftSide = true;
    quarterTurns = 0;
}

void BlockType::Turn() {
    quarterTurns = (quarterTurns + 1) % 4;
    gameObject().SetLocalEulerAngles({0, 0, 90.0f * static_cast<float>(quarterTurns)});
    const Sides s = SidesOf(myType, quarterTurns);
    TopSide = s.top;
    DownSide = s.down;
    RightSide = s.right;
    LeftSide = s.left;
}

void BlockType::ResetTile() {
    if (auto* sr = GetComponent<SpriteRenderer>()) sr->color = {1, 1, 1, 0};
    gameObject().SetLocalEulerAngles({0, 0, 0});
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    setMyType(5);
    // setMyType leaves this flag alone, so it is cleared here; PointerUp takes a tile with the
    // flag off as free.
    statusOfBlock = false;
}

void BlockType::Update() {
    if (myType == Block::None || !MiniGameFrame::PressBeganOffUi()) return;
    ServerMiniGame* game = SM.get();
    if (!statusOfBlock || !game || !game->MiniGameStarted) return;
    const Vector3 p = MiniGameFrame::PointerWorld(MiniGameFrame::SceneCamera());
    if (!MiniGameFrame::Inside(GetComponent<BoxCollider2D>(), p)) return;
    MiniGameFrame::PlaySelectClick();
    Turn();
    game->TrackThePath();
}

}  // namespace game
