// PointerColliderEvents: press, drag and release on an object's collider by
// the primary pointer, delivered as Component::OnMouseDown / OnMouseDrag /
// OnMouseUp to every enabled component of the pressed object.
//
// Runs in the Input phase, after Input::BeginFrame (Physics2D::Install
// installs it; install it after Input::InstallHook):
//  - on the frame the pointer goes down: the pointer's screen position through
//    Camera::main() gives a world point; of the colliders containing it (every
//    layer but ignore-raycast, triggers included) the topmost is pressed: the
//    lowest world z (nearest the camera, which looks along +z), and among equal
//    z the one created last. Its object gets OnMouseDown;
//  - on every later frame the pointer is held: OnMouseDrag to that object;
//  - on the frame it is released: OnMouseUp to that object, wherever the
//    pointer is then.
// Without a camera or a collider under the pointer nothing happens. A pressed
// object destroyed meanwhile just drops out.
#pragma once

#include "platform/scene/GameObject.h"

namespace engine {

class PointerColliderEvents {
public:
    static void Install();
    // The object the current press landed on; null when none.
    static GameObject* pressedObject();
    // One Input-phase pass (the installed hook).
    static void Update();
};

}  // namespace engine
