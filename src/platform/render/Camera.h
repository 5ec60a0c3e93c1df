// Orthographic camera of a 2D scene.
//
// It looks down -z at the xy plane from its object's position; rotation is
// ignored. orthographicSize is half the visible height in world units; the
// visible width follows from the aspect of the target (the screen unless a
// render target size is set). Screen space: pixels, bottom-left origin, y up.
#pragma once

#include "platform/scene/Component.h"

namespace engine {

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    float orthographicSize = 5;  // half height, world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int depth = 0;  // several cameras draw in increasing depth

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(orthographicSize)
            .NotZero("the camera would see nothing")
            .FIELD(backgroundColor)
            .FIELD(depth);
    }
    bool WantsUpdate() const override { return false; }

    // The scene's main camera: the first enabled camera on an active object tagged
    // "MainCamera", else the first enabled camera; null if none.
    static Camera* main();

    // Render target size; 0 means the screen.
    int targetWidth = 0, targetHeight = 0;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // z: the result's z is the camera's z plus the point's z.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Viewport: 0..1 across the target.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // What the camera sees, in world units (z ignored).
    Bounds VisibleBounds() const;
};

}  // namespace engine
