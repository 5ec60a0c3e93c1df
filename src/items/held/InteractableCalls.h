// InteractableCalls: beside an item's Interactable, operations named in the
// scene that run when the item is picked up, when it is let go, and once on
// its first frame. It wires an item to behaviours nothing in the game calls by
// itself: a tray takes its salt and pepper shakers back when it is lifted
// ("BackToInitial" of one of its HandlingTwoItems parts) and hands them out
// again wherever it is set down ("SetInHands" of both).
//
// Calls are authored like a button's onClick:
//   {"target": "<object path>", "method": "<operation>", "argument": 1}
// and call the named operation on every component of the target that has it.
// Picked up and let go are the item's OnTouchDown and OnTouchEnded, raised by
// the drag controller (or by a hand prop that takes the item over); the first
// frame's calls run with the delayed calls of the item's first frame, after
// every object of the scene has had its first-frame step (so parts parked by
// their own first frame are handed out again).
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

namespace game {

class InteractableCalls : public engine::Component {
    ENGINE_COMPONENT(InteractableCalls)
public:
    std::vector<engine::PersistentCall> onFirstFrame;
    std::vector<engine::PersistentCall> onPickUp;
    std::vector<engine::PersistentCall> onLetGo;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(onFirstFrame).FIELD(onPickUp).FIELD(onLetGo);
    }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    // Every call of the three lists, for the scene rules.
    template <class F>
    void ForEachCall(F&& f) const {
        for (const auto* list : {&onFirstFrame, &onPickUp, &onLetGo})
            for (const engine::PersistentCall& c : *list) f(c);
    }
};

}  // namespace game
