// PointerColliderEvents: press, drag and release on an object's collider by
// the primary pointer, delivered as Component::OnMouseDown / OnMouseDrag /
// OnMouseUp to every enabled component of the pressed object.
//
// Runs in the Input phase, after Input::BeginFrame and the event system
// (InstallEngineServices installs it in that order):
//  - on the frame the pointer goes down: if the press blocker says so (the
//    start-up installs "the pointer is over a user-interface element or an
//    advert"), the press reaches no collider at all, for its whole length.
//    Otherwise the pointer's screen position through Camera::main() gives a
//    world point; of the colliders containing it (every layer but
//    ignore-raycast) the topmost is pressed: the lowest world z (nearest the
//    camera, which looks along +z), and among equal z the one created last.
//    A trigger counts only when a component of its object has a press step of
//    its own (overrides OnMouseDown, OnMouseDrag or OnMouseUp; seen by
//    ComponentType::takesPresses): other triggers are areas (where items are
//    placed, what a watcher watches) and let the press through to the prop
//    behind them. The physics queries are not affected: the drop resolution
//    still finds every trigger. Its object gets OnMouseDown;
//  - on every later frame the pointer is held: OnMouseDrag to that object;
//  - on the frame it is released: OnMouseUp to that object, wherever the
//    pointer is then.
// Without a camera or a collider under the pointer nothing happens. A pressed
// object destroyed meanwhile just drops out.
#pragma once

#include <functional>

#include "platform/scene/GameObject.h"

namespace engine {

class PointerColliderEvents {
public:
    static void Install();
    // The one press blocker: asked on the frame the pointer goes down; true
    // keeps that press from every collider. Null (the default) blocks nothing.
    // Engine::Reset keeps it (the start-up sets it with the services).
    static void SetPressBlocker(std::function<bool()> blocksPress);
    // The object the current press landed on; null when none.
    static GameObject* pressedObject();
    // One Input-phase pass (the installed hook).
    static void Update();
};

}  // namespace engine
