// ToStartBakeMiniGame: the oven's launcher. Armed while food lies in the oven
// (OvenPlacingArea has a child) and the oven door is closed; then a press on
// the oven (inside its own box collider, which is on only while armed) starts
// the baking game, unless a prompt or another game holds the screen. The press
// keeps the room from panning or picking up until it is released.
#pragma once

#include "minigames/baking/BakingMiniGame.h"
#include "platform/physics/BoxCollider2D.h"
#include "props/LockerObject.h"

namespace game {

class ToStartBakeMiniGame : public engine::Component {
    ENGINE_COMPONENT(ToStartBakeMiniGame)
public:
    engine::Ref<engine::GameObject> OvenPlacingArea;  // items placed in the oven become its children
    bool hasChild = false;                            // armed
    engine::Ref<engine::BoxCollider2D> myCollider;    // its own collider, found on the first frame
    engine::Ref<LockerObject> ovenDoor;               // the oven door
    engine::Ref<BakingMiniGame> BM;
    bool isTapped = false;                            // the press that started the game is down

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(OvenPlacingArea)
            .FIELD(hasChild)
            .FIELD(ovenDoor)
            .FIELD(BM)
            .FIELD(isTapped);
    }

    void Start() override;
    void Update() override;

    // The door is closed. No door: never closed.
    bool DoorClosed() const;
};

}  // namespace game
