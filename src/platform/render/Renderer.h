// Renderer: the base of every component the world draws (sprites, skinned
// sprite meshes, lines, particles). It carries the sorting properties; the
// world renderer walks the scenes in tree order and asks each enabled renderer
// on an active object to add its triangles to the frame's draw list.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/render/DrawList.h"

namespace engine {

class Camera;
class Sprite;

// The camera's orthographic projection onto a target of width x height pixels
// (top-left origin, y down). z is dropped.
struct RenderView {
    Vector3 cameraPosition;
    float halfWidth = 1, halfHeight = 1;  // world units
    int width = 0, height = 0;           // target pixels
    float pixelsPerUnit = 1;             // target pixels per world unit (same on both axes)

    static RenderView Of(const Camera& camera);
    Vector2 ToPixels(Vector3 world) const {
        return {(world.x - cameraPosition.x + halfWidth) * pixelsPerUnit,
                (halfHeight - (world.y - cameraPosition.y)) * pixelsPerUnit};
    }
};

// What a renderer needs while the draw list is built.
struct RenderContext {
    const RenderView& view;
    const Matrix4x4& localToWorld;  // of the renderer's object
    DrawList& list;
    uint64_t treeOrder;  // the renderer's place in depth-first scene order
};

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";  // one of the project's sorting layers
    int sortingOrder = 0;                      // order within the layer; higher draws later

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(sortingLayerName).FIELD(sortingOrder);
    }
    bool WantsUpdate() const override { return false; }

    // Place of sortingLayerName in the project's draw order. An unknown name warns
    // once (naming it and the object) and draws on layer 0.
    int sortingLayerPlace() const;

    // World axis-aligned box of what it draws (zero size at the object's position
    // when it draws nothing).
    virtual Bounds bounds() const = 0;
    // Adds this renderer's triangles to ctx.list. Called only when enabled on an active object.
    virtual void Draw(const RenderContext& ctx) const = 0;

protected:
    // The new item with this renderer's sort keys.
    DrawItem& BeginItem(const RenderContext& ctx, const Sprite* sprite) const;
    // A sprite's picture as one quad (local rectangle from its pivot and size),
    // mirrored about the pivot by flipX/flipY.
    void DrawSpriteQuad(const RenderContext& ctx, const Sprite& sprite, Color color, bool flipX, bool flipY) const;
    // World box of a local rectangle (min..max in the object's plane) through the object's transform.
    Bounds LocalRectBounds(Vector2 min, Vector2 max) const;
};

// The local rectangle a sprite covers at scale 1: from -pivot*size to (1-pivot)*size.
void SpriteLocalRect(const Sprite& sprite, Vector2& min, Vector2& max);

}  // namespace engine
