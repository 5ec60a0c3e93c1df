/*
 * Offers the maze through one visible hole at a time. SelectRandom shows a hole, a press on it in
 * Update hides it and starts the game, and the game's end calls SelectRandom again.
 */
#include "minigames/maze/ToStartMazeGame.h"

#include "minigames/MiniGameFrame.h"
#include "minigames/maze/PuzzelMiniGame.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ToStartMazeGame)

void ToStartMazeGame::Start() {
    SelectRandom();
    isTapped = false;
}

GameObject* ToStartMazeGame::ShownHole() const {
    if (selectedNumber < 0 || static_cast<size_t>(selectedNumber) >= Holes.size()) return nullptr;
    return Holes[static_cast<size_t>(selectedNumber)].get();
}

// Shows the new hole without hiding the old one; it relies on Update having hidden that at the
// press.
void ToStartMazeGame::SelectRandom() {
    isTapped = false;
    if (Holes.empty()) {
        Log::Error("ToStartMazeGame on \"" + gameObject().Path() + "\": no Holes to show");
        return;
    }
    selectedNumber = Random::Range(0, static_cast<int>(Holes.size()));
    if (GameObject* hole = ShownHole()) hole->SetActive(true);
}

void ToStartMazeGame::Update() {
    if (MiniGameFrame::PressBeganOffUi()) {
        GameObject* hole = ShownHole();
        // selectedNumber still names the hole during the game, so this check keeps a press on the
        // hidden hole from starting another.
        if (hole && hole->activeInHierarchy() &&
            MiniGameFrame::Inside(hole->GetComponent<BoxCollider2D>(), MiniGameFrame::PointerWorld(MiniGameFrame::SceneCamera())) &&
            MiniGameFrame::RoomFree(false)) {
            MiniGameFrame::HoldRoomForPress();
            isTapped = true;
            if (PuzzelMiniGame* game = PM.get()) game->MiniGameStarted();
            hole->SetActive(false);
        }
    }
    // Tested apart from the press, since the release usually comes in a later frame, when the hole
    // is already hidden.
    if (Input::GetMouseButtonUp(0) && isTapped) {
        MiniGameFrame::ReleaseRoomAfterPress();
        isTapped = false;
    }
}

}  // namespace game
