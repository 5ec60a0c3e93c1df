// HoldButton: a user-interface button that acts while it is held, not on a
// click: a direction button held down (the maze: the character walks while it
// is held), a piece button whose press picks a piece up and whose release
// drops it (the wiring game).
//
// On the Button of its own object. The frame the button is pressed (the
// EventSystem's pressed button becomes this one while it is interactable) the
// onPress calls run; the frame the press ends (released anywhere, the touch
// cancelled, or the button switched off or made non-interactive while held)
// the onRelease calls run. Calls are authored like a button's onClick:
//   {"target": "<object path>", "method": "<operation>", "argument": 1}
// and call the named operation on every component of the target that has it.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

namespace engine {

class HoldButton : public engine::Component {
    ENGINE_COMPONENT(HoldButton)
public:
    std::vector<PersistentCall> onPress;
    std::vector<PersistentCall> onRelease;
    bool isHeld = false;  // the press is down (its onPress ran, its onRelease not yet)

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(onPress).FIELD(onRelease);
    }

    void Update() override;
    void OnDisable() override;

private:
    void Release();
};

}  // namespace engine
