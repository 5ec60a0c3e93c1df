// ForHandItemTapped: a prop that hands the player another item when tapped
// (a tap on the iron's stand puts the iron in the finger). The press lifts
// ObjectToSwitch out of wherever it rests, at its original scale and rotation,
// onto the drag layer under the finger; the drag controller then carries it and
// drops it when the touch ends, as if it had picked it itself (the pick's
// bookkeeping is done: where it came from, its pick-up event, its areas closed).
// Reads the pointer itself; refused over the user interface, while a panel or
// a mini-game is up, and while something is held or a drop is under way.
#pragma once

#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Component.h"

namespace game {

class Interactable;

class ForHandItemTapped : public engine::Component {
    ENGINE_COMPONENT(ForHandItemTapped)
public:
    engine::Ref<Interactable> ObjectToSwitch;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(ObjectToSwitch);
    }

    void Start() override;
    void Update() override;

    bool tapped() const { return isTapped; }

private:
    void Take(engine::Vector3 world);
    engine::Ref<engine::BoxCollider2D> myCollider;
    bool isTapped = false;
};

}  // namespace game
