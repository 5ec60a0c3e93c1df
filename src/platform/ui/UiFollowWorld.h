// UiFollowWorld: keeps a user-interface element over a world object, so it
// stays on it while the camera pans (a door's "go through" button).
//
// Each frame the target's world position plus worldOffset goes through the
// main camera to the screen, and the element's anchors are pinned to its
// parent's bottom-left corner with the anchored position at that point. The
// element's parent must fill its canvas (a direct child of the canvas, or a
// full-stretch panel). Without a target or a camera the element stays put.
#pragma once

#include "platform/scene/Component.h"

namespace engine {

class UiFollowWorld : public Component {
    ENGINE_COMPONENT(UiFollowWorld)
public:
    Ref<GameObject> target;
    Vector3 worldOffset;  // world units from the target's position

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.Field("target", &T::target).Field("worldOffset", &T::worldOffset);
    }
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }
    // Places the element now.
    void Follow();
};

}  // namespace engine
