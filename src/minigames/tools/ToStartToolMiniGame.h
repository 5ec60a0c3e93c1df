// ToStartToolMiniGame: the room's tool board. 2 s after the room starts the
// board's tools are locked in place (isAllowToDrag off); a press on the board
// starts the tool game, once per visit (its collider then stays off); the end
// of the game unlocks the tools for the rest of the visit. A game started
// within the first 2 s keeps the lock from coming afterwards.
//
// The room tools sit two levels below the board's children (the first child
// of each child's first child) and carry an Interactable.
#pragma once

#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Component.h"

namespace game {

class Interactable;
class ToolDragingMiniGame;

class ToStartToolMiniGame : public engine::Component {
    ENGINE_COMPONENT(ToStartToolMiniGame)
public:
    engine::Ref<engine::BoxCollider2D> myCollider;  // its own, found on the first frame
    bool isTapped = false;
    engine::Ref<ToolDragingMiniGame> TG;
    bool wasUsed = false;                           // the board started its game in this visit

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(isTapped).FIELD(TG).FIELD(wasUsed);
        b.Method("ToSetFalse", &T::ToSetFalse);
        b.Method("GameComplete", &T::GameComplete);
    }

    void Start() override;
    void Update() override;
    // Locks the room tools (skipped once the board was used).
    void ToSetFalse();
    // Unlocks them at the end of the game.
    void GameComplete();

    // The room tool under board child i; null (logged) when the board is not built that way.
    Interactable* RoomTool(size_t i) const;

private:
    void SetToolsDraggable(bool on);
};

}  // namespace game
