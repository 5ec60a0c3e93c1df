// ThreadHandler: a press on its object's collider brings every thread (objects
// tagged "Thread") to the front, on the sorting layer "Drag_Layer", so the
// threads are drawn over the room while the player handles the item. Nothing
// sets them back.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class ThreadHandler : public engine::Component {
    ENGINE_COMPONENT(ThreadHandler)
public:
    bool WantsUpdate() const override { return false; }
    void OnMouseDown() override;
};

}  // namespace game
