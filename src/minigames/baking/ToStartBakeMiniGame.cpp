/*
 * Polls the oven every frame: food and a closed door arm it, the loss of either disarms it, and
 * the collider is switched only when that state changes. A press inside the collider then starts
 * the baking game and holds the room until the mouse button comes up.
 */
#include "minigames/baking/ToStartBakeMiniGame.h"

#include "platform/base/Log.h"
#include "platform/input/Input.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ToStartBakeMiniGame)

void ToStartBakeMiniGame::Start() {
    myCollider = GetComponent<BoxCollider2D>();
    if (!myCollider) Log::Warning("ToStartBakeMiniGame on \"" + gameObject().Path() + "\": no BoxCollider2D to press");
    // Update touches the collider only on a change of hasChild, so the two have to agree from the
    // first frame.
    if (!hasChild && myCollider) myCollider->SetEnabled(false);
}

bool ToStartBakeMiniGame::DoorClosed() const {
    const LockerObject* door = ovenDoor.get();
    return door && door->CurrentState() == lockerState::close;
}

void ToStartBakeMiniGame::Update() {
    const GameObject* area = OvenPlacingArea.get();
    const bool food = area && area->childCount() > 0;
    const bool closed = DoorClosed();
    if (!hasChild && food && closed) {
        hasChild = true;
        if (myCollider) myCollider->SetEnabled(true);
        isTapped = false;
    } else if (hasChild && (!food || !closed)) {
        hasChild = false;
        if (myCollider) myCollider->SetEnabled(false);
    }
    if (MiniGameFrame::PressBeganOffUi() &&
        MiniGameFrame::Inside(myCollider.get(), MiniGameFrame::PointerWorld(MiniGameFrame::SceneCamera()))) {
        if (MiniGameFrame::RoomFree(false)) {
            MiniGameFrame::HoldRoomForPress();
            isTapped = true;
            if (BakingMiniGame* game = BM.get()) game->MiniGameStarted();
        }
    }
    // isTapped limits this to the press that took the hold; other releases leave the room alone.
    if (Input::GetMouseButtonUp(0) && isTapped) {
        MiniGameFrame::ReleaseRoomAfterPress();
        isTapped = false;
    }
}

}  // namespace game
