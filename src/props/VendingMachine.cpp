/*
 * Turns presses into a selection and then a timed dispense. Update tests each press in world
 * space, first against the goods and then against the button. The enabled flag of the button's
 * collider is the state between the two steps: a tapped good sets it, and a press on the button
 * clears it and starts GenerateMe. That sequence runs on over later frames while Update keeps
 * polling, and records each new copy in copies_. MakeRoom trims that list just before a copy is
 * added.
 */
#include "props/VendingMachine.h"

#include <algorithm>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "core/SoundManager.h"
#include "items/Interactable.h"
#include "platform/anim/Tween.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"
#include "props/PropSound.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(VendingMachine)

namespace {
void Click() {
    if (SoundManager::instance && PropSound::EffectsOn()) SoundManager::instance->PlayEffect(SoundManager::instance->buttonClick);
}
void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

// Null both when no button is assigned and when it has no box collider, so callers test the
// result.
Collider2D* VendingMachine::ButtonCollider() const {
    GameObject* button = ButtonToGenerate.get();
    return button ? button->GetComponent<BoxCollider2D>() : nullptr;
}

void VendingMachine::Start() {
    myCamera = Camera::main();
    SetActive(Open, false);
    SetActive(Close, true);
    // With the collider off, Update ignores presses on the button until a good has been tapped.
    if (Collider2D* c = ButtonCollider()) c->SetEnabled(false);
}

void VendingMachine::Update() {
    const GameManager& gm = GameManager::Instance();
    if (Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverGameObject()) {
        if (!myCamera) myCamera = Camera::main();
        if (myCamera) {
            const Vector3 w = myCamera->ScreenToWorldPoint(Input::mousePosition());
            const Vector3 p{w.x, w.y, 0};
            bool blocked = false;
            // The loop goes on after a hit, so where tap areas overlap the highest index wins:
            // hits on 1 and 3 leave selectedItem at 3.
            for (size_t i = 0; i < ItemsInMachine.size(); ++i) {
                Collider2D* good = ItemsInMachine[i].get();
                if (!good || !good->bounds().Contains(p)) continue;
                if (gm.ForUI || gm.ForMiniGame) { blocked = true; break; }
                CameraController::stop = true;
                selectedItem = static_cast<int>(i);
                Click();
                if (Collider2D* c = ButtonCollider()) c->SetEnabled(true);
                if (auto* sr = ButtonToGenerate ? ButtonToGenerate->GetComponent<SpriteRenderer>() : nullptr) {
                    // A good may be tapped while the button is already flashing; ending the old
                    // tween first keeps two from writing the same colour.
                    Tween::Kill(sr);
                    // The tween runs on after this call, so its callbacks hold a Ref and test it
                    // rather than keep the raw pointer.
                    Ref<SpriteRenderer> target = sr;
                    Tween::Color(sr, [target] { return target ? target->color : Color::white(); },
                                 [target](Color c) { if (target) target->color = c; }, Color{1, 0, 0, 1}, 1.0f)
                        .SetLoops(-1);
                }
            }
            Collider2D* button = ButtonCollider();
            if (!blocked && !gm.ForUI && !gm.ForMiniGame && button && button->enabled() && button->bounds().Contains(p)) {
                // Cleared before the sequence starts, so one selection gives one dispense; the
                // next needs a good tapped again.
                button->SetEnabled(false);
                if (auto* sr = ButtonToGenerate->GetComponent<SpriteRenderer>()) {
                    // The tween must end before the reset to white, or its next step would write
                    // over it.
                    Tween::Kill(sr);
                    sr->color = Color::white();
                }
                Click();
                StartSequence(GenerateMe());
            }
        }
    }
    if (Input::GetMouseButtonUp(0) && !gm.ForUI && !gm.ForMiniGame) CameraController::stop = false;
}

// A destroyed copy can stay listed in copies_ until the next MakeRoom, so entries are filtered
// here instead of taking the size.
size_t VendingMachine::liveCopies() const {
    return static_cast<size_t>(std::count_if(copies_.begin(), copies_.end(), [](const Ref<GameObject>& c) {
        return c && !c->destroyPending();
    }));
}

// Copies are appended at the end, so the search from the front finds the oldest one not held. With
// 12 live copies and the first in the player's hand, the second is destroyed; 11 remain and the
// new one makes 12 again.
void VendingMachine::MakeRoom() {
    std::erase_if(copies_, [](const Ref<GameObject>& c) { return !c || c->destroyPending(); });
    while (copies_.size() >= kMaxCopies) {
        auto free = std::find_if(copies_.begin(), copies_.end(),
                                 [](const Ref<GameObject>& c) { return c.get() != ItemMover::selectedItem.get(); });
        // Without this exit the loop would never end when no listed copy may be removed.
        if (free == copies_.end()) return;
        // Destroy comes first because erasing the entry invalidates the iterator.
        GameObject::Destroy(free->get());
        copies_.erase(free);
    }
}

Sequence VendingMachine::GenerateMe() {
    SetActive(Open, true);
    SetActive(Close, false);
    co_await Wait(0.5f);
    // Read after the wait, so the selection at this moment decides what drops. A negative value
    // becomes a huge index in the cast, and the size check below then rejects it.
    const size_t index = static_cast<size_t>(selectedItem);
    GameObject* original = index < ObjectsToGenerate.size() ? ObjectsToGenerate[index].get() : nullptr;
    if (original) {
        MakeRoom();
        const Vector3 at = instantiationPosition ? instantiationPosition->position() : gameObject().position();
        // Made at the output point before its creation step: nothing ever sees it at the template's place.
        GameObject* copy = GameObject::Instantiate(*original, at, Quaternion::identity());
        if (copy) {
            copy->SetActive(true);
            if (auto* item = copy->GetComponent<Interactable>()) {
                item->deleteOnReset = true;  // a reset takes the copy away instead of sending it to the template's place
                copies_.emplace_back(copy);
                item->InteractedWith();
            } else {
                // A copy without an Interactable still counts towards the limit.
                copies_.emplace_back(copy);
            }
        }
    }
    // Runs without a template too, so the machine shuts about 1.5 s after the press in either
    // case.
    co_await Wait(1.0f);
    SetActive(Open, false);
    SetActive(Close, true);
}

}  // namespace game
