/*
 * Turns a press on the collider into an in-memory photo shown in an image. Update takes the press,
 * raises the stop flags and calls takeScreenShot, which renders through GettingScreenShot; the
 * matching release lowers the flags.
 */
#include "shell/ScreenRecorder.h"

#include <algorithm>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "shell/ShellSounds.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Capture.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ScreenRecorder)

namespace {
bool Busy() {
    const GameManager& g = GameManager::Instance();
    return g.ForUI || g.ForMiniGame || ItemMover::selectedItem;
}
}  // namespace

void ScreenRecorder::Update() {
    if (Input::GetMouseButtonDown(0) && !isPressed) {
        Camera* cam = Camera::main();
        auto* collider = GetComponent<Collider2D>();
        if (cam && collider && collider->enabled()) {
            const Vector3 world = cam->ScreenToWorldPoint(Input::mousePosition());
            const Bounds b = collider->bounds();
            // World-space test against the collider's box, edges included; depth is ignored.
            const bool inside = world.x >= b.min().x && world.x <= b.max().x && world.y >= b.min().y && world.y <= b.max().y;
            if (inside && !Busy()) {
                ItemMover::stop = true;
                CameraController::stop = true;
                isPressed = true;
                // Off only while the photo is taken; takeScreenShot switches it on again, even
                // when there was no camera to render.
                collider->SetEnabled(false);
                ShellSounds::Play(ClickSound);
                takeScreenShot();
            }
        }
    }
    // Separate from the press branch, so a press and release seen in one frame are both handled,
    // and Busy() cannot hold up the release.
    if (Input::GetMouseButtonUp(0) && isPressed) {
        ItemMover::stop = false;
        CameraController::stop = false;
        isPressed = false;
    }
}

void ScreenRecorder::takeScreenShot() {
    photoTexture = GettingScreenShot();
    temp = photoTexture ? Sprite::FromTexture(photoTexture, {0.5f, 0.5f}, 100) : nullptr;
    if (Image* image = ShowHere.get()) {
        image->sprite = temp;
        image->color = Color{1, 1, 1, 1};
    }
    if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(true);
}

std::shared_ptr<Texture> ScreenRecorder::GettingScreenShot() {
    Camera* cam = myCamera.get();
    if (!cam) return nullptr;
    // A size of zero or less is raised to one pixel before rendering.
    const int w = std::max(1, captureWidth), h = std::max(1, captureHeight);
    // Four bytes a pixel: the loop below starts at index 3 and steps by 4, touching only alpha.
    std::shared_ptr<Texture> tex = Capture::RenderCamera(*cam, w, h);
    // An RGB photo: whatever the camera saw through is opaque. The pixels are
    // already 8 bits a channel, so a PNG round trip would change none of them
    // and is not made.
    for (size_t i = 3; i < tex->rgba.size(); i += 4) tex->rgba[i] = 255;
    return tex;
}

}  // namespace game
