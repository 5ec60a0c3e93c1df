/*
 * Locks the tools on the board shortly after the room starts and opens the tool game on a press of
 * the board's collider. GameComplete unlocks the tools again. Both directions go through
 * SetToolsDraggable, which finds each tool by its place in the hierarchy.
 */
#include "minigames/tools/ToStartToolMiniGame.h"

#include "items/Interactable.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/tools/ToolDragingMiniGame.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ToStartToolMiniGame)

void ToStartToolMiniGame::Start() {
    myCollider = GetComponent<BoxCollider2D>();
    isTapped = false;
    Invoke("ToSetFalse", 2.0f, [this] { ToSetFalse(); });
}

// Follows first children only: board child, its holder, then the tool. A level without children
// gives null, and the board child is logged so a wrongly built board can be found.
Interactable* ToStartToolMiniGame::RoomTool(size_t i) const {
    const GameObject* child = gameObject().GetChild(i);
    const GameObject* holder = child && child->childCount() > 0 ? child->GetChild(0) : nullptr;
    const GameObject* tool = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
    Interactable* item = tool ? tool->GetComponent<Interactable>() : nullptr;
    if (!item && child)
        Log::Info("ToStartToolMiniGame on \"" + gameObject().Path() + "\": board child \"" + child->name +
                     "\" holds no tool with an Interactable two levels down");
    return item;
}

// Board children without a tool are skipped, so one empty place does not keep the others from
// being switched.
void ToStartToolMiniGame::SetToolsDraggable(bool on) {
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        if (Interactable* tool = RoomTool(i)) tool->isAllowToDrag = on;
}

void ToStartToolMiniGame::ToSetFalse() {
    if (wasUsed) return;  // the game already ran: its end unlocked the tools for this visit
    SetToolsDraggable(false);
}

void ToStartToolMiniGame::GameComplete() {
    SetToolsDraggable(true);
    isTapped = false;
}

void ToStartToolMiniGame::Update() {
    if (MiniGameFrame::PressBeganOffUi() &&
        MiniGameFrame::Inside(myCollider.get(), MiniGameFrame::PointerWorld(MiniGameFrame::SceneCamera())) &&
        MiniGameFrame::RoomFree(true)) {
        MiniGameFrame::HoldRoomForPress();
        isTapped = true;
        // Set at the press: if that comes 1 s after the start, the ToSetFalse due at 2 s does
        // nothing.
        wasUsed = true;
        myCollider->SetEnabled(false);
        if (ToolDragingMiniGame* game = TG.get()) game->StartMiniGame();
    }
    // Acts only on the release of the press that opened the game, giving back the hold taken
    // above.
    if (Input::GetMouseButtonUp(0) && isTapped) {
        MiniGameFrame::ReleaseRoomAfterPress();
        isTapped = false;
    }
}

}  // namespace game
