// SpriteRenderer: draws a sprite at its object's transform, tinted by color.
//
// Simple mode draws the picture at its own size (pixels / pixelsPerUnit, times
// the object's scale). Sliced mode draws it at `size` (world units at scale 1)
// as nine pieces: the corners keep their size, the edges and the middle stretch.
// Tiled is drawn as sliced. Any 3D rotation of the object is drawn projected.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };
constexpr int EnumValueCount(SpriteDrawMode) { return 3; }  // a file may give only these (Fields.h)

class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    SpritePtr sprite;  // null: draws nothing
    Color color = Color::white();
    bool flipX = false, flipY = false;  // mirror about the pivot
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // Drawn size in sliced mode, world units at scale 1; (0, 0) means the sprite's own size.
    Vector2 size;

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(sprite)
            .FIELD(color)
            .FIELD(flipX)
            .FIELD(flipY)
            .FIELD(drawMode)
            .FIELD(size);
        Renderer::Describe(b);
    }

    // For tweens and animation of the colour.
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    // Switching to sliced (or tiled) with no drawn size set starts from the sprite's size.
    void SetDrawMode(SpriteDrawMode mode);
    // The size drawn at scale 1: `size` when sliced (the sprite's size if unset), else the sprite's.
    Vector2 drawnSize() const;

    Bounds bounds() const override;
    void Draw(const RenderContext& ctx) const override;

private:
    void LocalRect(Vector2& min, Vector2& max) const;
    void DrawSliced(const RenderContext& ctx) const;
};

}  // namespace engine
