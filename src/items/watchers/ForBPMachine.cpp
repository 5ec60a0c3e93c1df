/*
 * Compares the watched object's child count with hasChild every frame and passes changes on to the
 * switch.
 */
#include "items/watchers/ForBPMachine.h"

#include "props/SwitcherObject.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ForBPMachine)

void ForBPMachine::Start() {
    // Starting as occupied sends an empty machine through the removal branch on its first Update.
    hasChild = true;
    mySwitch = GetComponent<SwitcherObject>();
}

void ForBPMachine::Update() {
    GameObject* watched = toCheckForChild.get();
    const bool holds = watched && watched->childCount() > 0;
    if (!hasChild) {
        if (!holds) return;
        if (mySwitch) mySwitch->SetEnabled(true);
        hasChild = true;
    }
    if (holds) return;
    hasChild = false;
    if (SwitcherObject* s = mySwitch.get()) {
        s->SetEnabled(false);
        if (!s->touchCount) s->CustomCallFromOthers();
    }
}

}  // namespace game
