// ToolDragging: one tool of the tool game's bar. Pressed while no other tool is
// held, it follows the finger at full size on top (order 10); let go within
// dropReach of its own outline (each axis, strictly) it fills the outline and
// leaves the bar; anywhere else it springs back to where it was picked up, at
// the bar's size (0.7) and order (5).
#pragma once

#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Component.h"

namespace game {

class ToolDragingMiniGame;

class ToolDragging : public engine::Component {
    ENGINE_COMPONENT(ToolDragging)
public:
    engine::Ref<engine::GameObject> ReferenceOfObject;  // this tool's own outline slot
    bool isDragging = false;
    engine::Vector3 prePosition;                        // world position at the pick-up
    engine::Ref<ToolDragingMiniGame> TM;
    float dropReach = 0.2f;                             // world units, each axis

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(ReferenceOfObject)
            .FIELD(isDragging)
            .FIELD(TM)
            .FIELD(dropReach);
    }

    void Start() override;
    void Update() override;

private:
    void SetOrder(int order);
    engine::Ref<engine::BoxCollider2D> myCollider_;
};

}  // namespace game
