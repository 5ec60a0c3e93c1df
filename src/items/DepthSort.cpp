/*
 * Gathers a cluster of items around one item and deals out bands of draw order to them, from the
 * top of the screen down. The list begins with the item itself, grows by touch and then by a ray
 * upwards, and is emptied highest first. Each sorted item is shifted as a whole, so its own
 * pictures keep their order among themselves.
 */
#include "items/DepthSort.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "core/MainScript.h"
#include "items/Interactable.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace game {

using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;

int DepthSort::FirstOrder() {
    const MainScript* root = MainScript::instance.get();
    const int level = GameManager::Instance().SelectedLevel;
    if (!root || level < 0 || static_cast<size_t>(level) >= root->minimumSortingOrderForScene.size()) {
        engine::Log::Error("Depth sort: the scene root has no minimumSortingOrderForScene entry for level " +
                           std::to_string(level) + "; sorting from 0");
        return 0;
    }
    return root->minimumSortingOrderForScene[static_cast<size_t>(level)];
}

void DepthSort::SortAround(Interactable& item) {
    GameObject& self = item.gameObject();
    const GameObject* held = ItemMover::selectedItem.get();
    std::vector<GameObject*> list{&self};
    auto add = [&](GameObject* go) {
        // Taking each object once is also what ends the growing walk below: two items that touch
        // would otherwise add each other without end.
        if (std::find(list.begin(), list.end(), go) == list.end()) list.push_back(go);
    };

    // Loose items touching any entry, the walk including entries it adds.
    for (size_t i = 0; i < list.size(); ++i) {
        // The walk goes by index because add may reallocate the list under it.
        auto* box = list[i]->GetComponent<engine::BoxCollider2D>();
        if (!box) continue;
        for (Collider2D* c : Physics2D::OverlapCollider(*box, Physics2D::kAllLayers)) {
            GameObject* other = &c->gameObject();
            if (other == held) continue;
            if (auto* loose = other->GetComponent<Interactable>(); loose && !loose->ChildOfPAO) add(other);
        }
    }
    // Items straight above this one, on a point or not.
    for (const engine::RaycastHit2D& hit : Physics2D::RaycastAll(self.position().xy(), {0, 1})) {
        // Added after the walk, so these items do not bring in the ones they touch in turn.
        GameObject* other = &hit.collider->gameObject();
        if (other == held) continue;
        if (other->GetComponent<Interactable>()) add(other);
    }

    // Highest first: it gets the first order, each lower one starts above the one before.
    int next = FirstOrder();
    while (!list.empty()) {
        auto top = list.begin();
        for (auto it = list.begin() + 1; it != list.end(); ++it)
            if ((*it)->position().y > (*top)->position().y) top = it;
        GameObject* go = *top;
        // The held item can be here just as the item being sorted, which entered the list
        // untested.
        if (go != held) {
            Interactable* other = go->GetComponent<Interactable>();
            // The ray also gathers items on points and characters; those not loose are dropped
            // here without using up any orders.
            const bool looseItem = other && go->tag != "Character" && !other->ChildOfPAO;
            if (looseItem || (other && other->IsLooseCharacter())) {
                other->ChangeMySortingOrderAccordingToGround(next, kSortingLayer);
                // With next at 10, an item whose pictures span 3 to 5 moves to 10 to 12, and the
                // next item starts at 13.
                next = other->GetHighestSortingOrder() + 1;
            }
        }
        list.erase(top);
    }
}

}  // namespace game
