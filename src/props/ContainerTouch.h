// ContainerTouch: the busy flags a container raises when a tap hits it.
//
// A tap on a container keeps the camera from panning (CameraController::stop)
// and, for lockers and curtains, the drag controller from picking up an item
// (ItemMover::stop) until that touch ends. A container clears at the touch's
// end only the flags it raised itself during that touch: the flags of a drag's
// release or of an item still falling belong to the drag controller and stay.
// While GameManager::ForUI or ForMiniGame is set the flags are left alone; the
// claim stays and the next touch end clears them.
#pragma once

#include <functional>

#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"

namespace game {

class ContainerTouch {
public:
    // The world point (x, y, 0) under a tap at a screen position, through the
    // scene camera; false when containers ignore taps (a panel or mini-game is
    // up, an item is held) or the scene has no camera.
    static bool TapPoint(engine::Vector3 screenPosition, engine::Vector3& world);
    // The tap area of a picture: its 2D collider's bounds (colliderBased) or its
    // sprite's; an empty box at the object when it has neither.
    static engine::Bounds PictureBounds(const engine::GameObject* picture, bool colliderBased);

    // Subscribes the container's two handlers to the scene root's touch events
    // (MainScript::OnMouseDown and OnMouseEnded), keyed by owner.
    void Listen(const engine::Object* owner, std::function<void(engine::Vector3)> began, std::function<void()> ended);
    // Removes them, and lowers what this touch raised: the end that would have never comes.
    void StopListening(const engine::Object* owner);

    // A tap hit the container: raise CameraController::stop and, with itemStop,
    // ItemMover::stop, remembering which of them were down before.
    void Claim(bool itemStop);
    // The touch ended: lower what Claim raised (unless a panel or mini-game holds the screen).
    void TouchEnded();
    // Forget any claim (the container went away mid-touch: lower what it raised).
    void Drop();

    bool claimedCamera() const { return camera_; }
    bool claimedItem() const { return item_; }

private:
    bool camera_ = false;
    bool item_ = false;
};

}  // namespace game
