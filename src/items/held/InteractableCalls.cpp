/*
 * Runs three authored call lists: one through a delayed call made in Start, two through the touch
 * events of the Interactable on the same object. The subscriptions are keyed by this component and
 * last while it is enabled.
 */
#include "items/held/InteractableCalls.h"

#include "items/Interactable.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(InteractableCalls)

void InteractableCalls::Start() {
    if (!onFirstFrame.empty()) Invoke("onFirstFrame", 0, [this] { RunPersistentCalls(onFirstFrame); });
}

void InteractableCalls::OnEnable() {
    if (auto* item = GetComponent<Interactable>()) {
        item->SubscribeOnTouchDown(this, [this] { RunPersistentCalls(onPickUp); });
        item->SubscribeOnTouchEnded(this, [this] { RunPersistentCalls(onLetGo); });
    }
}

void InteractableCalls::OnDisable() {
    if (auto* item = GetComponent<Interactable>()) {
        item->UnsubscribeOnTouchDown(this);
        item->UnsubscribeOnTouchEnded(this);
    }
}

}  // namespace game
