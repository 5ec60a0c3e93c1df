/*
 * Rotates the start of the catching game among the washing machines. ToSelectMachine turns one
 * machine into the press area, OnTouchBegin opens the game from it, and the game's end calls
 * ToSelectMachine again. Presses arrive through MainScript's events rather than an update, so the
 * component hears them only while enabled.
 */
#include "minigames/laundry/ToStartWashingMiniGame.h"

#include "core/MainScript.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/physics/BoxCollider2D.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ToStartWashingMiniGame)

void ToStartWashingMiniGame::OnEnable() {
    MainScript::OnMouseDown.Add(this, [this](Vector3 p) { OnTouchBegin(p); });
    MainScript::OnMouseEnded.Add(this, [this] { OnTouchEnded(); });
}

// Both handlers are registered under this object as key; left in place, they would still be called
// on a disabled or destroyed launcher.
void ToStartWashingMiniGame::OnDisable() {
    MainScript::OnMouseDown.Remove(this);
    MainScript::OnMouseEnded.Remove(this);
}

void ToStartWashingMiniGame::Start() {
    isTapped = false;
    Invoke("ToSelectMachine", 1.0f, [this] { ToSelectMachine(); });
}

// Null for an index outside the list as well as for an empty entry, so callers check just the
// pointer.
WashingMachine* ToStartWashingMiniGame::ChosenMachine() const {
    if (randomSelected < 0 || static_cast<size_t>(randomSelected) >= allMachines.size()) return nullptr;
    return allMachines[static_cast<size_t>(randomSelected)].get();
}

void ToStartWashingMiniGame::ToSelectMachine() {
    if (allMachines.empty()) {
        Log::Error("ToStartWashingMiniGame on \"" + gameObject().Path() + "\": allMachines is empty; no machine starts the game");
        return;
    }
    // Done before the draw, because the same machine may come up again and must end switched off.
    // hasChosen matters on the first call, when index 0 names a machine that was never chosen.
    if (WashingMachine* last = ChosenMachine(); last && hasChosen) last->SetEnabled(true);
    randomSelected = Random::Range(0, static_cast<int>(allMachines.size()));
    hasChosen = true;
    if (WashingMachine* next = ChosenMachine()) {
        next->SetEnabled(false);
        if (auto* box = next->GetComponent<BoxCollider2D>()) box->SetEnabled(true);
        else Log::Warning("ToStartWashingMiniGame: the chosen machine \"" + next->gameObject().Path() + "\" has no BoxCollider2D");
    }
    isTapped = false;
}

void ToStartWashingMiniGame::OnTouchBegin(Vector3 screenPosition) {
    WashingMachine* machine = hasChosen ? ChosenMachine() : nullptr;
    const Camera* cam = MiniGameFrame::SceneCamera();
    if (!machine || !cam) return;
    auto* box = machine->GetComponent<BoxCollider2D>();
    const Vector3 p = cam->ScreenToWorldPoint(screenPosition);
    if (!MiniGameFrame::Inside(box, {p.x, p.y, 0}) || !MiniGameFrame::RoomFree(true)) return;
    box->SetEnabled(false);
    MiniGameFrame::HoldRoomForPress();
    isTapped = true;
    MiniGameFrame::PlayButtonClick();
    if (ClothesMiniGame* game = CM.get()) game->MiniGameStarted();
}

void ToStartWashingMiniGame::OnTouchEnded() {
    // OnMouseEnded also reports releases of presses that did not start the game; those must not
    // release the room.
    if (!isTapped) return;
    MiniGameFrame::ReleaseRoomAfterPress();
    isTapped = false;
}

}  // namespace game
