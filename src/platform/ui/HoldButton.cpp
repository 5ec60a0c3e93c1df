#include "platform/ui/HoldButton.h"

#include "platform/ui/EventSystem.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(HoldButton)

void HoldButton::Run(const std::vector<PersistentCall>& calls) {
    // A copy: a call may change the button (hide the overlay it sits in).
    const std::vector<PersistentCall> snapshot = calls;
    for (const PersistentCall& call : snapshot)
        if (GameObject* target = call.target.get()) Component::SendMessage(*target, call.method, call.argument);
}

void HoldButton::Update() {
    Button* button = GetComponent<Button>();
    const bool pressed = button && button->interactable && button->isActiveAndEnabled() &&
                         EventSystem::pressedButton() == button;
    if (pressed && !isHeld) {
        isHeld = true;
        Run(onPress);
    } else if (!pressed && isHeld) {
        Release();
    }
}

void HoldButton::OnDisable() {
    if (isHeld) Release();
}

void HoldButton::Release() {
    isHeld = false;
    Run(onRelease);
}

}  // namespace engine
