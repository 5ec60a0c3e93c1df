/*
 * Runs one carry at a time as a chain: Update sees a child and calls MoveMe, the end of the
 * outward move releases the item, and the end of the return move clears hasChild. Until then
 * Update ignores further children; one still on the belt afterwards starts the next carry.
 */
#include "items/watchers/ForMetalDetector.h"

#include "items/Interactable.h"
#include "platform/anim/Tween.h"
#include "platform/physics/BoxCollider2D.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ForMetalDetector)

void ForMetalDetector::Update() {
    if (!hasChild && gameObject().childCount() > 0) {
        hasChild = true;
        MoveMe();
    }
}

void ForMetalDetector::SetMachineCollider(bool on) {
    if (GameObject* machine = gameObject().parent())
        if (auto* box = machine->GetComponent<BoxCollider2D>()) box->SetEnabled(on);
}

void ForMetalDetector::MoveMe() {
    GameObject* first = gameObject().GetChild(0);
    Ref<GameObject> carried = first;
    if (auto* item = first->GetComponent<Interactable>()) item->isAllowToDrag = false;
    // The callbacks run in later frames, when the belt or the item may be gone, so both are
    // captured as Refs and tested before use.
    Ref<ForMetalDetector> self = this;
    Tween::LocalMoveX(&gameObject(), kFarX, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([self, carried] {
        if (!self) return;
        ForMetalDetector& me = *self;
        // Comes before InteractedWith, so the released item can't land back on the machine.
        me.SetMachineCollider(false);
        GameObject* t = carried.get();
        // Still on the belt: let it go where the belt brought it.
        if (t && t->parent() == &me.gameObject()) {
            t->SetParent(nullptr, true);
            if (auto* item = t->GetComponent<Interactable>()) {
                item->ChildOfPAO = false;
                item->isAllowToDrag = true;
                item->InteractedWith();
            }
        }
        Tween::LocalMoveX(&me.gameObject(), kHomeX, 0.5f).OnComplete([self] {
            if (!self) return;
            self->hasChild = false;
            self->SetMachineCollider(true);
        });
    });
}

}  // namespace game
