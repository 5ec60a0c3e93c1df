// HingeMachinesObjects: a jointed machine part (the server room's robot arm)
// that a child drags by its collider: the inverse-kinematics target IK_CCD
// follows the finger, keeping the offset between part and target taken when the
// press began, and with a focusPoint the part turns smoothly to face it
// (a step of frame time x 10 of the remaining turn, never past it on a slow
// frame). Presses that begin over the user interface or while a panel is up do
// nothing; a running mini-game or a held item does not block the drag.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class HingeMachinesObjects : public engine::Component {
    ENGINE_COMPONENT(HingeMachinesObjects)
public:
    engine::Vector3 offset;          // part position minus target position at the press
    engine::Vector3 curScreenPoint;  // pointer (x, y, 0) during the drag, pixels
    engine::Vector3 curPosition;     // the target's position last set
    engine::Ref<engine::GameObject> IK_CCD;
    engine::Ref<engine::GameObject> focusPoint;  // optional

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(IK_CCD).FIELD(focusPoint);
    }
    bool WantsUpdate() const override { return false; }

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

private:
    bool dragging_ = false;  // the press under way was taken
};

}  // namespace game
