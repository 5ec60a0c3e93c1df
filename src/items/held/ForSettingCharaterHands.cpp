/*
 * Polls the object's child count every frame and acts only on the change between empty and
 * occupied, which HasChilds remembers. Arrival disables the listed areas and may schedule a
 * centring move; the first frame without a child enables them again.
 */
#include "items/held/ForSettingCharaterHands.h"

#include "core/ItemMover.h"
#include "items/PlacingObjectData.h"
#include "platform/anim/Tween.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ForSettingCharaterHands)

void ForSettingCharaterHands::Start() { HasChilds = false; }

void ForSettingCharaterHands::SetAreas(bool on) {
    for (auto& area : SetFalseOnHavingChild)
        if (area) area->SetEnabled(on);
}

void ForSettingCharaterHands::Update() {
    if (!HasChilds) {
        if (gameObject().childCount() > 0) {
            HasChilds = true;
            SetAreas(false);
            if (SettingChildInCenter) {
                Ref<GameObject> child = gameObject().GetChild(0);
                // The child is captured as a Ref, since it may be destroyed, moved elsewhere or
                // picked up during the wait.
                Invoke("CentreChild", 0.25f, [this, child] {
                    GameObject* c = child.get();
                    // Still ours and not in the finger.
                    if (!c || c->parent() != &gameObject() || c == ItemMover::selectedItem.get()) return;
                    Tween::LocalMove(c, {0, 0, 0}, 0.1f);
                });
            }
        }
        if (!HasChilds) return;
    }
    if (gameObject().childCount() == 0) {
        HasChilds = false;
        SetAreas(true);
    }
}

}  // namespace game
