// ServerMiniGame: the server room's wiring game, started by the plug.
//
// The board is a grid of tiles (TapAble). Holding a piece button picks up a
// piece (ObjectToDrag follows the finger); letting go over an empty tile puts
// the piece there. Tapping a filled tile turns it. After every change the path
// is walked breadth first from the tile right of the start (the server); when
// the last tile the walk discovers is the end tile (the computer), the path is
// complete: the jingle plays, the game closes and the plug is switched on.
// The back button closes the game without switching the plug on.
//
// The walk is lenient on purpose: it follows a tile's own open sides only and
// lets empty neighbours into the list (they are never expanded), so a path
// that points at the computer completes it.
//
// Ending (GameCompleted, 1.5 s): the pieces stop at once; after 1 s the plug
// (if the path was completed) and the overlay; after 0.5 s more the board is
// emptied and the room's flags and buttons restored. One ending at a time: the
// back button does nothing while an ending is under way.
#pragma once

#include <vector>

#include "minigames/MiniGameFrame.h"
#include "minigames/wiring/BlockType.h"
#include "platform/render/Sprite.h"
#include "props/ForSwitch.h"

namespace game {

class ServerMiniGame : public MiniGameFrame {
    ENGINE_COMPONENT(ServerMiniGame)
public:
    engine::Ref<engine::GameObject> ObjectToDrag;  // the piece under the finger while a piece button is held
    std::vector<engine::SpritePtr> SP;             // piece pictures by piece index 0..4
    bool isTouched = false;                        // a piece is being dragged
    bool MiniGameStarted = false;                  // the game is running
    int tappedButton = 0;                          // piece index being dragged
    std::vector<engine::Ref<engine::GameObject>> TapAble;  // the board's tiles (BlockType, sprite, box collider)
    engine::Ref<BlockType> StartBlock;             // the server; the path starts at its Right neighbour
    engine::Ref<BlockType> EndBlock;               // the computer (the walk looks at isLast)
    engine::Ref<ForSwitch> mySwitch;              // the plug switched on by a completed path
    bool CalledAfterComplete = false;              // the ending was started by a completed path
    std::vector<engine::Ref<BlockType>> ForChecking;  // the walk list
    bool isChecking = false;                       // a walk runs, or a completed path is being ended
    // How near (world units, each axis, strictly) a dropped piece must be to a
    // tile's centre to land on it.
    float dropReach = 0.2f;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        DescribeFrame(b);
        b.FIELD(ObjectToDrag)
            .FIELD(SP)
            .FIELD(isTouched)
            .FIELD(MiniGameStarted)
            .FIELD(tappedButton)
            .FIELD(TapAble)
            .FIELD(StartBlock)
            .FIELD(EndBlock)
            .FIELD(mySwitch)
            .FIELD(CalledAfterComplete)
            .FIELD(ForChecking)
            .FIELD(isChecking)
            .FIELD(dropReach)
            .FIELD(isEnding);
        b.Method("StartThisGame", &T::StartThisGame);
        b.Method("PointerDown", &T::PointerDown);
        b.Method("PointerUp", &T::PointerUp);
        b.Method("TrackThePath", &T::TrackThePath);
    }

    void Start() override;
    void Update() override;

    // The plug's start: running, ForMiniGame set, character button off, overlay shown.
    void StartThisGame();
    // Piece button pressed (piece index 0..4) / released.
    void PointerDown(int selected);
    void PointerUp();
    // Walks the path again; called after every placed piece and every turn.
    void TrackThePath();
    void OnBackButton();

private:
    void checkMyList();
    void checkNextNode(BlockType* b);
    engine::Sequence GameCompleted();
    void FillTile(engine::GameObject& tile);
    bool Contains(const BlockType* b) const;
    engine::Ref<engine::Camera> myCamera_;
};

}  // namespace game
