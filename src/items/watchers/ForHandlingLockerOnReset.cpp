/*
 * Catches the frame in which the point goes from empty to occupied and sets the arriving item's
 * isAllowToDrag once from the locker's state. Later changes of the locker are not followed here.
 */
#include "items/watchers/ForHandlingLockerOnReset.h"

#include "items/Interactable.h"
#include "props/LockerObject.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ForHandlingLockerOnReset)

void ForHandlingLockerOnReset::Update() {
    const bool holds = gameObject().childCount() > 0;
    if (!hasChild) {
        if (!holds) return;
        hasChild = true;
        if (auto* item = gameObject().GetChild(0)->GetComponent<Interactable>()) {
            // Without a locker there is nothing to keep it in.
            const LockerObject* locker = myLocker.get();
            // Any state other than close leaves the item draggable.
            item->isAllowToDrag = !locker || locker->CurrentState() != lockerState::close;
        }
        return;
    }
    if (!holds) hasChild = false;
}

}  // namespace game
