/*
 * Parks and releases one part of a pair by switching its collider and parent. Start records the
 * parent and local position that GoHome returns to, so it has to run before the part is moved.
 * BackToInitial sends this part home, frees the parent item and then has the brother go home too.
 */
#include "items/held/HandlingTwoItems.h"

#include "items/Interactable.h"
#include "platform/anim/Tween.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(HandlingTwoItems)

void HandlingTwoItems::Start() {
    myCollider = GetComponent<BoxCollider2D>();
    initialParent = gameObject().parent();
    initialPos = gameObject().localPosition();
    if (myCollider) myCollider->SetEnabled(false);
    isHanded = false;
}

void HandlingTwoItems::SetInHands() {
    if (myCollider) myCollider->SetEnabled(true);
    isHanded = true;
}

void HandlingTwoItems::GoHome() {
    if (myCollider) myCollider->SetEnabled(false);
    isHanded = false;
    // Reparenting comes before the move because initialPos is local to this parent.
    if (GameObject* parent = initialParent.get()) gameObject().SetParent(parent, true);
    Tween::Kill(&gameObject());
    Tween::LocalMove(&gameObject(), initialPos, 0.8f).SetEase(Ease::Linear);
}

void HandlingTwoItems::BackToInitial() {
    GoHome();
    if (GameObject* parent = initialParent.get()) {
        if (auto* item = parent->GetComponent<Interactable>()) {
            item->SetEnabled(true);
            item->isAllowToDrag = true;
        }
        if (auto* box = parent->GetComponent<BoxCollider2D>()) box->SetEnabled(true);
    }
    // CallFromBrother only goes home and never calls back, so two parts naming each other don't
    // recurse.
    if (HandlingTwoItems* brother = MySecondBrother.get(); brother && brother != this) brother->CallFromBrother();
}

void HandlingTwoItems::CallFromBrother() { GoHome(); }

int HandlingTwoItems::GetHighestSortingOrder() const {
    const auto* sr = GetComponent<SpriteRenderer>();
    return sr ? sr->sortingOrder : 0;
}

}  // namespace game
