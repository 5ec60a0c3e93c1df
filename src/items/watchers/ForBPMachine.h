// ForBPMachine: the blood-pressure machine of the first-aid corner. Its switch
// (the SwitcherObject on the same object) hears taps only while something
// rests on toCheckForChild (an arm on the cuff's point); when that is taken
// away the switch is disabled and, if it was on, turned off. An empty machine
// disables its switch on the first frame.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class SwitcherObject;

class ForBPMachine : public engine::Component {
    ENGINE_COMPONENT(ForBPMachine)
public:
    engine::Ref<engine::GameObject> toCheckForChild;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(toCheckForChild);
    }

    void Start() override;
    void Update() override;

private:
    bool hasChild = true;
    engine::Ref<SwitcherObject> mySwitch;
};

}  // namespace game
