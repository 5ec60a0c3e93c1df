/*
 * Turns screen taps into world points for containers and keeps track of which global stop flags a
 * container raised itself. Listen connects the handlers, Claim raises flags on a hit, and
 * TouchEnded or StopListening lowers them through Drop. The flags are shared by the whole game, so
 * camera_ and item_ record ownership.
 */
#include "props/ContainerTouch.h"

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "core/MainScript.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

bool ContainerTouch::TapPoint(engine::Vector3 screenPosition, engine::Vector3& world) {
    const GameManager& gm = GameManager::Instance();
    if (gm.ForUI || ItemMover::selectedItem || gm.ForMiniGame) return false;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 p = camera->ScreenToWorldPoint(screenPosition);
    world = {p.x, p.y, 0};
    return true;
}

engine::Bounds ContainerTouch::PictureBounds(const engine::GameObject* picture, bool colliderBased) {
    if (!picture) return {};
    if (colliderBased) {
        if (const auto* c = picture->GetComponent<engine::Collider2D>()) return c->bounds();
    } else if (const auto* s = picture->GetComponent<engine::SpriteRenderer>()) {
        engine::Bounds b = s->bounds();
        // Tap areas are flat: the picture's depth never keeps a tap out.
        b.center.z = 0;
        b.extents.z = 0;
        return b;
    }
    // Reached when the component for the chosen mode is missing.
    const engine::Vector3 at = picture->position();
    return engine::Bounds({at.x, at.y, 0}, {0, 0, 0});
}

void ContainerTouch::Listen(const engine::Object* owner, std::function<void(engine::Vector3)> began,
                            std::function<void()> ended) {
    MainScript::OnMouseDown.Add(owner, std::move(began));
    MainScript::OnMouseEnded.Add(owner, std::move(ended));
}

void ContainerTouch::StopListening(const engine::Object* owner) {
    MainScript::OnMouseDown.Remove(owner);
    MainScript::OnMouseEnded.Remove(owner);
    // Calls Drop directly, so an open panel or mini-game does not hold the flags up here.
    Drop();
}

void ContainerTouch::Claim(bool itemStop) {
    // A flag that is already up belongs to someone else: camera_ stays false and Drop leaves it
    // raised. A repeated claim does not lose the first one.
    if (!CameraController::stop) camera_ = true;
    CameraController::stop = true;
    if (itemStop) {
        if (!ItemMover::stop) item_ = true;
        ItemMover::stop = true;
    }
}

void ContainerTouch::TouchEnded() {
    const GameManager& gm = GameManager::Instance();
    if (gm.ForUI || gm.ForMiniGame) return;
    Drop();
}

void ContainerTouch::Drop() {
    if (camera_) CameraController::stop = false;
    if (item_) ItemMover::stop = false;
    camera_ = item_ = false;
}

}  // namespace game
