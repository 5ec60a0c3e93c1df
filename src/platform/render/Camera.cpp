/*
 * Finds the main camera and converts points between world, viewport and screen space. Screen
 * conversions go through viewport space, and everything depends on the object's position,
 * orthographicSize and the target's aspect, read afresh on each call. Setting a target size
 * therefore changes the results at once.
 */
#include "platform/render/Camera.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Screen.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Camera)

namespace {
// Depth first, a parent before its children; an inactive object rules out its whole subtree.
Camera* FindCamera(GameObject& g, bool wantTag) {
    if (!g.activeInHierarchy()) return nullptr;
    if (!wantTag || g.tag == "MainCamera")
        if (auto* c = g.GetComponent<Camera>(); c && c->enabled()) return c;
    for (auto& ch : g.children())
        if (Camera* c = FindCamera(*ch, wantTag)) return c;
    return nullptr;
}
}  // namespace

Camera* Camera::main() {
    // The tagged pass covers every scene and the persistent one before an untagged camera is
    // considered.
    for (bool wantTag : {true, false}) {
        for (Scene* s : Engine::Scenes())
            for (auto& r : s->roots())
                if (Camera* c = FindCamera(*r, wantTag)) return c;
        for (auto& r : Engine::PersistentScene().roots())
            if (Camera* c = FindCamera(*r, wantTag)) return c;
    }
    return nullptr;
}

int Camera::pixelWidth() const { return targetWidth > 0 ? targetWidth : Screen::width(); }
int Camera::pixelHeight() const { return targetHeight > 0 ? targetHeight : Screen::height(); }
float Camera::aspect() const {
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()) : 1.0f;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector3 p = gameObject().position();
    float halfH = orthographicSize;
    float halfW = orthographicSize * aspect();
    // With size 5, aspect 2 and the camera at x 0, viewport x 0.75 gives 0.25 * 2 * 10 = 5.
    return {p.x + (v.x - 0.5f) * 2 * halfW, p.y + (v.y - 0.5f) * 2 * halfH, p.z + v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Vector3 p = gameObject().position();
    float halfH = orthographicSize;
    float halfW = orthographicSize * aspect();
    // Inverse of ViewportToWorldPoint; it divides by the view's size, so orthographicSize must not
    // be zero.
    return {(w.x - p.x) / (2 * halfW) + 0.5f, (w.y - p.y) / (2 * halfH) + 0.5f, w.z - p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint({s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    Vector3 v = WorldToViewportPoint(w);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Bounds Camera::VisibleBounds() const {
    Vector3 p = gameObject().position();
    return Bounds({p.x, p.y, 0}, {2 * orthographicSize * aspect(), 2 * orthographicSize, 0});
}

}  // namespace engine
