// HandlingTwoItems: one of a pair of parts that belong to a parent item (a
// teapot's lid and spoon, a pair of dumbbells on their rack). A parked part is
// a child of the parent item at its first-frame place with its collider off;
// SetInHands makes it live; BackToInitial sends both parts of the pair back to
// the parent over 0.8 s and frees the parent item for dragging again.
// Nothing in the game calls these: buttons and animation events do, by name.
#pragma once

#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Component.h"

namespace game {

class HandlingTwoItems : public engine::Component {
    ENGINE_COMPONENT(HandlingTwoItems)
public:
    bool isHanded = false;                        // the part is out in play
    engine::Ref<HandlingTwoItems> MySecondBrother;  // the other part of the pair

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(isHanded).FIELD(MySecondBrother);
        b.Method("SetInHands", &T::SetInHands);
        b.Method("BackToInitial", &T::BackToInitial);
        b.Method("CallFromBrother", &T::CallFromBrother);
    }
    bool WantsUpdate() const override { return false; }

    void Start() override;

    void SetInHands();
    void BackToInitial();
    void CallFromBrother();
    // The sorting order of the part's own sprite (0 without one).
    int GetHighestSortingOrder() const;

private:
    void GoHome();
    engine::Ref<engine::BoxCollider2D> myCollider;
    engine::Vector3 initialPos;
    engine::Ref<engine::GameObject> initialParent;
};

}  // namespace game
