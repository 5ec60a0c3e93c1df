/*
 * Gives the mini-game controllers their common start, end, press tests and sounds. A derived
 * controller calls OpenFrame to take the room over and CloseFrame to hand it back; between the
 * two, GameManager's ForMiniGame makes RoomFree answer false. The flags of the room are global, so
 * an OpenFrame without its CloseFrame leaves the room locked. Unset references are skipped one by
 * one, and the remaining steps still run.
 */
#include "minigames/MiniGameFrame.h"

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "core/SoundManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/EventSystem.h"

namespace game {

using namespace engine;

bool MiniGameFrame::PressBeganOffUi() {
    // True for one frame per press, so it has to be asked every frame; a control that is still
    // selected also blocks the press.
    if (!Input::GetMouseButtonDown(0)) return false;
    return !EventSystem::IsPointerOverGameObject() && !EventSystem::currentSelectedGameObject();
}

Vector3 MiniGameFrame::PointerWorld(const Camera* camera) {
    if (!camera) return {};
    Vector3 p = camera->ScreenToWorldPoint(Input::mousePosition());
    return {p.x, p.y, 0};
}

bool MiniGameFrame::Inside(const Collider2D* collider, Vector3 point) {
    // A switched-off collider still has a box (a point at its object): it takes no presses.
    if (!collider || !collider->isActiveAndEnabled()) return false;
    return collider->bounds().Contains({point.x, point.y, 0});
}

Camera* MiniGameFrame::SceneCamera() { return Camera::main(); }

bool MiniGameFrame::RoomFree(bool alsoNoHeldItem) {
    const GameManager& gm = GameManager::Instance();
    if (gm.ForUI || gm.ForMiniGame) return false;
    // With alsoNoHeldItem false the held item is not looked at.
    return !alsoNoHeldItem || !ItemMover::selectedItem;
}

void MiniGameFrame::HoldRoomForPress() {
    CameraController::stop = true;
    ItemMover::stop = true;
}

// Clears both flags outright, with no count of holds: one release undoes any number of them.
void MiniGameFrame::ReleaseRoomAfterPress() {
    CameraController::stop = false;
    ItemMover::stop = false;
}

void MiniGameFrame::ListenToBackButton(std::function<void()> handler) {
    if (Button* back = BackButton.get()) {
        // Removing this controller's earlier listener first keeps a second call from running the
        // ending twice per click.
        back->onClick.RemoveListener(this);
        back->onClick.AddListener(this, std::move(handler));
    }
}

void MiniGameFrame::OpenFrame() {
    isEnding = false;
    GameManager::Instance().ForMiniGame = true;
    if (Button* b = CharacterButton.get()) b->interactable = false;
    if (GameObject* popup = Popup.get()) popup->SetActive(true);
}

bool MiniGameFrame::BeginEnding() {
    if (isEnding) return false;
    isEnding = true;
    return true;
}

void MiniGameFrame::CloseFrame() {
    if (GameObject* popup = Popup.get()) popup->SetActive(false);
    GameManager::Instance().ForMiniGame = false;
    if (Button* b = CharacterButton.get()) b->interactable = true;
    // Undoes the lock an ending may have put on the back button, so the next game can be quit.
    SetBackButtonInteractable(true);
    isEnding = false;
}

void MiniGameFrame::SetBackButtonInteractable(bool on) {
    if (Button* b = BackButton.get()) b->interactable = on;
}

void MiniGameFrame::PlayEffect(const AudioClipPtr& clip) {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(clip);
}

void MiniGameFrame::PlayButtonClick() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(sm->buttonClick);
}

void MiniGameFrame::PlaySelectClick() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(sm->SelectClick);
}

void MiniGameFrame::PlayHit() {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(sm->hitPSEffect);
}

}  // namespace game
