/*
 * Walks a container's areas twice, once for the items in them and once for the areas themselves,
 * and reverses that order between Lock and Release. Items have to be reached while their area is
 * active, because the subtree walk skips an area that is inactive in the scene. Unset entries are
 * passed over.
 */
#include "props/ContainerLock.h"

#include "items/Interactable.h"
#include "items/PlacingObjectData.h"

namespace game {

using engine::Collider2D;
using engine::GameObject;
using engine::Ref;

void ContainerLock::SetDraggable(GameObject& area, bool draggable, bool subtree) {
    const auto* data = area.GetComponent<PlacingObjectData>();
    if (!data) return;
    if (!data->arrayOfPoints.empty()) {
        for (const Ref<GameObject>& entry : data->arrayOfPoints) {
            GameObject* point = entry.get();
            if (!point || point->childCount() == 0) continue;
            if (auto* item = point->GetChild(0)->GetComponent<Interactable>()) item->isAllowToDrag = draggable;
        }
    } else {
        for (size_t k = 0; k < area.childCount(); ++k)
            if (auto* item = area.GetChild(k)->GetComponent<Interactable>()) item->isAllowToDrag = draggable;
    }
    // Comes on top of the walks above: an item they already set gets the same value again, and
    // inactive items are left as they are.
    if (subtree && area.activeInHierarchy())
        for (Interactable* item : area.GetComponentsInChildren<Interactable>(false)) item->isAllowToDrag = draggable;
}

void ContainerLock::Lock(const std::vector<Ref<Collider2D>>& areas, Walk walk) {
    for (const Ref<Collider2D>& entry : areas)
        if (Collider2D* c = entry.get()) SetDraggable(c->gameObject(), false, walk.subtree);
    // A separate pass, since hiding an outer area during the first one would leave an area nested
    // in it inactive before its own subtree walk.
    for (const Ref<Collider2D>& entry : areas) {
        Collider2D* c = entry.get();
        if (!c) continue;
        c->SetEnabled(false);
        if (walk.hide) c->gameObject().SetActive(false);
    }
}

void ContainerLock::Release(const std::vector<Ref<Collider2D>>& areas, Walk walk) {
    // Areas first: a hidden area must be back in the scene before its subtree is walked.
    for (const Ref<Collider2D>& entry : areas) {
        Collider2D* c = entry.get();
        if (!c) continue;
        c->SetEnabled(true);
        if (walk.hide) c->gameObject().SetActive(true);
    }
    for (const Ref<Collider2D>& entry : areas)
        if (Collider2D* c = entry.get()) SetDraggable(c->gameObject(), true, walk.subtree);
}

}  // namespace game
