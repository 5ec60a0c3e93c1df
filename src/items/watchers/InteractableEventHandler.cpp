/*
 * Ties a tilt, a particle system and a looped sound to the touch events of the Interactable on the
 * same object. The subscriptions last while the component is enabled. StartEffect and EndEffect
 * are also registered by name, so they can be run without a touch.
 */
#include "items/watchers/InteractableEventHandler.h"

#include "core/SoundManager.h"
#include "items/Interactable.h"
#include "platform/anim/Tween.h"
#include "props/PropSound.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(InteractableEventHandler)

void InteractableEventHandler::Start() { initialAngle = gameObject().eulerAngles().z; }

void InteractableEventHandler::OnEnable() {
    if (auto* item = GetComponent<Interactable>()) {
        item->SubscribeOnTouchDown(this, [this] { StartEffect(); });
        item->SubscribeOnTouchEnded(this, [this] { EndEffect(); });
    }
}

void InteractableEventHandler::OnDisable() {
    if (auto* item = GetComponent<Interactable>()) {
        item->UnsubscribeOnTouchDown(this);
        item->UnsubscribeOnTouchEnded(this);
    }
}

void InteractableEventHandler::StartEffect() {
    Tween::Rotate(&gameObject(), {0, 0, rotationAngle}, 0.5f);
    if (grainPS) grainPS->Play();
    if (soundToPlay && SoundManager::instance && PropSound::EffectsOn()) SoundManager::instance->PlayLoop(soundToPlay);
}

void InteractableEventHandler::EndEffect() {
    Tween::Rotate(&gameObject(), {0, 0, initialAngle}, 0.2f);
    if (grainPS) grainPS->Stop();
    // The effects setting is tested only on starting, not here, so a loop begun before effects
    // were switched off still ends.
    if (soundToPlay && SoundManager::instance) SoundManager::instance->StopLoop();
}

}  // namespace game
