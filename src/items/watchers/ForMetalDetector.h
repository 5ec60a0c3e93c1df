// ForMetalDetector: the moving belt of the station's metal detector. An item
// put on it can't be taken; after 0.5 s the belt carries it to local x 1.57
// (1 s), lets it go there (it drops onto whatever is below, as a dropped item
// does) and comes back to local x -1.03 (0.5 s). The machine (the
// belt's parent, with a box collider) takes no picks or drops while the item is
// let go and the belt returns. A second item put on during a carry waits.
// An item taken away or destroyed during the carry is simply not let go.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class ForMetalDetector : public engine::Component {
    ENGINE_COMPONENT(ForMetalDetector)
public:
    static constexpr float kFarX = 1.57f;    // local x where the item is let go
    static constexpr float kHomeX = -1.03f;  // local x the belt returns to

    void Start() override { hasChild = false; }
    void Update() override;

    bool busy() const { return hasChild; }

private:
    void MoveMe();
    void SetMachineCollider(bool on);
    bool hasChild = false;
};

}  // namespace game
