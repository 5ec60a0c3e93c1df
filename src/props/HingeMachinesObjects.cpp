/*
 * Drags the IK_CCD target with the pointer and turns this object towards focusPoint. A press
 * records the grab offset, each drag step applies it, and the release frees the camera; dragging_
 * ties the three together.
 */
#include "props/HingeMachinesObjects.h"

#include <algorithm>
#include <cmath>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Time.h"
#include "platform/ui/EventSystem.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(HingeMachinesObjects)

void HingeMachinesObjects::OnMouseDown() {
    // Cleared first, so a refused press leaves the drag and release that follow without effect.
    dragging_ = false;
    if (GameManager::Instance().ForUI || EventSystem::IsPointerOverGameObject()) return;
    if (!IK_CCD) return;
    dragging_ = true;
    CameraController::stop = true;
    offset = gameObject().position() - IK_CCD->position();
}

void HingeMachinesObjects::OnMouseDrag() {
    if (!dragging_ || !IK_CCD) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 mouse = Input::mousePosition();
    curScreenPoint = {mouse.x, mouse.y, 0};
    const Vector3 w = camera->ScreenToWorldPoint(curScreenPoint);
    // With this object at (5, 2) and the target at (4, 2) the offset is (1, 0), so a pointer at
    // (6, 3) puts the target at (5, 3). The target keeps its own z.
    curPosition = Vector3{w.x, w.y, IK_CCD->position().z} - Vector3{offset.x, offset.y, 0};
    IK_CCD->SetPosition(curPosition);
    if (GameObject* focus = focusPoint.get()) {
        const Vector3 d = focus->position() - gameObject().position();
        // The factor turns radians into degrees: a focus straight above gives 90.
        const float a = std::atan2(d.y, d.x) * 57.29578f;
        // Slerp clamps its factor: a slow frame lands on the focus instead of swinging past it.
        gameObject().SetRotation(Quaternion::Slerp(gameObject().rotation(), Quaternion::Euler(0, 0, a), Time::deltaTime() * 10.0f));
    }
}

void HingeMachinesObjects::OnMouseUp() {
    // Only a drag that began here may free the camera.
    if (!dragging_) return;
    dragging_ = false;
    if (!GameManager::Instance().ForUI) CameraController::stop = false;
}

}  // namespace game
