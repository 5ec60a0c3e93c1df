#include "items/PlacingObjectDataEventHandler.h"

#include "platform/anim/Animator.h"

namespace game {

ENGINE_DEFINE_COMPONENT(PlacingObjectDataEventHandler)

namespace {

// Asked every frame while the instrument rests on the point: a state already
// playing goes on instead of restarting, so the character really plays.
void Keep(engine::Animator* animator, const char* state) {
    if (animator && animator->currentStateName() != state) animator->Play(state);
}

}  // namespace

void PlacingObjectDataEventHandler::Update() {
    engine::GameObject& go = gameObject();
    if (go.childCount() == 0) return;
    const engine::GameObject* point = go.GetChild(0);
    engine::GameObject* who = character.get();
    engine::Animator* animator = who ? who->GetComponent<engine::Animator>() : nullptr;
    if (point->childCount() == 0) {
        if (!check) {
            check = true;
            if (animator) animator->Play("Ideal Position");
        }
        return;
    }
    const std::string& instrument = point->GetChild(0)->name;
    if (instrument == "Guitar") {
        Keep(animator, "PlayGuitar");
    } else if (instrument == "Baja") {
        Keep(animator, "PlayBaja");
    } else {
        return;
    }
    check = false;
}

}  // namespace game
