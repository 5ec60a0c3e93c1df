/*
 * Compares the EventSystem's pressed button with isHeld on each update, so the calls run only when
 * the state changes.
 */
#include "platform/ui/HoldButton.h"

#include "platform/ui/EventSystem.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(HoldButton)

void HoldButton::Update() {
    Button* button = GetComponent<Button>();
    const bool pressed = button && button->interactable && button->isActiveAndEnabled() &&
                         EventSystem::pressedButton() == button;
    if (pressed && !isHeld) {
        isHeld = true;
        RunPersistentCalls(onPress);
    } else if (!pressed && isHeld) {
        Release();
    }
}

void HoldButton::OnDisable() {
    if (isHeld) Release();
}

void HoldButton::Release() {
    // Cleared before the calls run, so that one which disables this component does not release
    // twice.
    isHeld = false;
    RunPersistentCalls(onRelease);
}

}  // namespace engine
