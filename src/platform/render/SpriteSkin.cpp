/*
 * Bounds and drawing both use the sprite's own size and pivot, unflipped; without a sprite the
 * bounds shrink to a point.
 */
#include "platform/render/SpriteSkin.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(SpriteSkin)

Bounds SpriteSkin::bounds() const {
    if (!sprite) return Bounds(gameObject().position(), {0, 0, 0});
    Vector2 mn, mx;
    SpriteLocalRect(*sprite, mn, mx);
    return LocalRectBounds(mn, mx);
}

void SpriteSkin::Draw(const RenderContext& ctx) const {
    if (sprite && color.a > 0) DrawSpriteQuad(ctx, *sprite, color, false, false);
}

}  // namespace engine
