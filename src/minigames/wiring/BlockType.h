// BlockType: one tile of the server wiring board.
//
// A tile holds at most one path piece (myType), shown by its sprite, and knows
// which of its four sides are open in its current turn. Tapping a filled tile
// of a running game turns it a quarter turn counter-clockwise: each open side
// moves Top -> Left -> Down -> Right -> Top. The cross keeps all four open.
//
// The tile counts its quarter turns (quarterTurns, 0 to 3) and draws its
// rotation from that count, so a tile never gets stuck at an angle such as
// 180.000015 degrees: every tap turns it, however often it was turned.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class ServerMiniGame;

// The piece on a tile. Piece index i (the piece buttons, ServerMiniGame::SP)
// is type(i + 1); None is an empty tile.
enum class Block : int32_t { None = 0, type1 = 1, type2 = 2, type3 = 3, type4 = 4, type5 = 5 };
constexpr int EnumValueCount(Block) { return 6; }  // a file may give only these (Fields.h)

class BlockType : public engine::Component {
    ENGINE_COMPONENT(BlockType)
public:
    Block myType = Block::None;
    engine::Ref<ServerMiniGame> SM;  // the board's game
    bool TopSide = false;            // sides open in the current turn
    bool DownSide = false;
    bool RightSide = false;
    bool LeftSide = false;
    bool isLast = false;             // the tile that ends the path (the computer)
    engine::Ref<BlockType> Top;      // neighbours; any may be absent
    engine::Ref<BlockType> Down;
    engine::Ref<BlockType> Right;
    engine::Ref<BlockType> Left;
    bool statusOfBlock = false;      // the tile holds a piece
    int quarterTurns = 0;            // quarter turns counter-clockwise since the piece was placed, 0..3

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(myType)
            .FIELD(SM)
            .FIELD(TopSide)
            .FIELD(DownSide)
            .FIELD(RightSide)
            .FIELD(LeftSide)
            .FIELD(isLast)
            .FIELD(Top)
            .FIELD(Down)
            .FIELD(Right)
            .FIELD(Left)
            .FIELD(statusOfBlock)
            .FIELD(quarterTurns);
        b.Method("setMyType", &T::setMyType);
    }

    // Piece index 0..4: the piece's type, its open sides at rotation 0 set
    // (other sides left as they are) and the turn count back to 0. 5: empty,
    // all four sides closed. Other values are logged and change nothing.
    void setMyType(int t);
    // The tap: a quarter turn and new sides (see above); the rotation follows.
    void Turn();
    // Empties the tile: no piece, invisible, rotation 0, collider off.
    void ResetTile();

    void Update() override;

    // The open sides of piece index t at quarterTurns q, as Top, Down, Right, Left.
    struct Sides {
        bool top = false, down = false, right = false, left = false;
        bool operator==(const Sides&) const = default;
    };
    static Sides SidesOf(Block type, int quarterTurns);
    Sides sides() const { return {TopSide, DownSide, RightSide, LeftSide}; }
};

}  // namespace game
