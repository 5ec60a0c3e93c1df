// FollowWorldObject: keeps a user-interface element over an object of the
// world as the camera pans (a bubble over a character, a hint over a prop).
//
// On an object with a RectTransform under a canvas. At the end of every frame
// (the LateFrame phase, after Update, tweens and animation have moved the
// camera and the target) the element's anchoredPosition is set so that its
// pivot lies on the screen point of target's world position plus worldOffset,
// as seen by Camera::main(); screenOffset (reference pixels of the canvas)
// is added after that. It is placed the same way once when it is enabled, so
// the first frame it is drawn it already stands in place.
//
// Without a target (none set, or destroyed), without a main camera, or on an
// object without a parent the element stays where it is. The element's own
// layout (anchors, size, pivot) is kept; only anchoredPosition is written.
#pragma once

#include "platform/scene/Component.h"

namespace engine {

class FollowWorldObject : public Component {
    ENGINE_COMPONENT(FollowWorldObject)
public:
    Ref<GameObject> target;  // the world object followed
    Vector3 worldOffset;     // world units, added to the target's position
    Vector2 screenOffset;    // reference pixels, added on the screen

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(target).FIELD(worldOffset).FIELD(screenOffset);
    }

    // Puts the element over its target now (the end-of-frame step calls it).
    void Place();

    // Installs the end-of-frame step. Followers install it themselves when
    // enabled after Engine::Reset; the start-up calls it so the phase order is
    // fixed. Idempotent.
    static void InstallHook();

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace engine
