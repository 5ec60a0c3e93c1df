/*
 * Hands out prepared items one press at a time. Start bars them from dragging, and OnMouseDown
 * picks the next by currentIndexToActive, frees it through Release, then either passes it to
 * ItemMover or drops it at the output. CameraController::stop is set by an accepted press and
 * cleared by OnMouseUp.
 */
#include "props/ObjectGenerator.h"

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "core/SoundManager.h"
#include "items/Interactable.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "props/PropSound.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ObjectGenerator)

void ObjectGenerator::Start() {
    for (auto& held : arrayOfObjectsHolding) {
        GameObject* go = held.get();
        if (!go) continue;
        if (auto* item = go->GetComponent<Interactable>()) item->isAllowToDrag = false;
        if (isObjectToHideAutoAtStart) go->SetActive(false);
    }
}

// Returns null for an item without an Interactable; it is then detached and shown but not dropped.
Interactable* ObjectGenerator::Release(GameObject& item) {
    item.SetParent(nullptr);
    item.SetActive(true);
    auto* interactable = item.GetComponent<Interactable>();
    if (interactable) interactable->isAllowToDrag = true;
    return interactable;
}

void ObjectGenerator::DropAtOutput(GameObject& item, Interactable& interactable) {
    if (GameObject* point = instantiationPoint.get()) item.SetPosition(point->position());
    interactable.InteractedWith();
}

void ObjectGenerator::OnMouseDown() {
    if (GameManager::Instance().ForUI || ItemMover::selectedItem) return;
    if (EventSystem::IsPointerOverGameObject()) return;
    CameraController::stop = true;
    if (tappingSound && SoundManager::instance && PropSound::EffectsOn()) SoundManager::instance->PlayEffect(tappingSound);

    const int count = static_cast<int>(arrayOfObjectsHolding.size());
    // A finite list that is used up falls back on the child at index 1. With two children left,
    // one press releases the second; the next finds a count of 1 and returns.
    if (currentIndexToActive >= count && !isGenerateInfinite) {
        if (gameObject().childCount() < 2) return;
        GameObject& last = *gameObject().GetChild(1);
        if (Interactable* item = Release(last)) DropAtOutput(last, *item);
        return;
    }
    if (count == 0) return;
    // With three items, index 3 wraps to 0; a negative index also restarts the list.
    if (currentIndexToActive >= count || currentIndexToActive < 0) currentIndexToActive = 0;
    GameObject* next = arrayOfObjectsHolding[static_cast<size_t>(currentIndexToActive)].get();
    // Advanced before the null test, so an empty entry costs one press instead of blocking the
    // list.
    ++currentIndexToActive;
    if (!next) return;
    // These Refs are tested again after OnTouchBegin, in case that call destroyed the item.
    Ref<GameObject> alive = next;
    Interactable* item = Release(*next);
    if (!item) return;
    Ref<Interactable> itemAlive = item;
    Camera* camera = Camera::main();
    if (isObjectPickWhenClick && camera && ItemMover::instance) {
        const Vector3 screen = Input::mousePosition();
        const Vector3 w = camera->ScreenToWorldPoint(screen);
        // Moved under the finger first, so the drag controller can find it at the press position.
        next->SetPosition({w.x, w.y, 0});
        ItemMover::instance->OnTouchBegin(screen);
        // The drag controller may refuse (busy) or pick another item drawn above
        // this one: the new item must not stay hanging at the finger.
        if (alive && itemAlive && ItemMover::selectedItem.get() != next) DropAtOutput(*next, *item);
        return;
    }
    DropAtOutput(*next, *item);
}

void ObjectGenerator::OnMouseUp() {
    if (!GameManager::Instance().ForUI) CameraController::stop = false;
}

}  // namespace game
