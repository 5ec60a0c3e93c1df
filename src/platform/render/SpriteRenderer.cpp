/*
 * Works out a sprite's rectangle around its pivot and turns it into screen quads. LocalRect is the
 * shared base: bounds() wraps its corners in a world box and DrawSliced cuts it into a 3 by 3
 * grid, both taking their size from drawnSize(). Simple mode bypasses it and hands the sprite and
 * flip flags to DrawSpriteQuad.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_DEFINE_COMPONENT(SpriteRenderer)

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    // Only the step out of Simple fills an unset size, and the value then stays: a 2 x 1 sprite
    // leaves size at (2, 1) even if another sprite is assigned later.
    if (mode != SpriteDrawMode::Simple && drawMode == SpriteDrawMode::Simple && size == Vector2{} && sprite)
        size = sprite->size();
    drawMode = mode;
}

Vector2 SpriteRenderer::drawnSize() const {
    // Size counts as unset only when both parts are zero; (2, 0) is returned as it stands.
    if (drawMode != SpriteDrawMode::Simple && !(size == Vector2{})) return size;
    return sprite ? sprite->size() : Vector2{};
}

void SpriteRenderer::LocalRect(Vector2& mn, Vector2& mx) const {
    Vector2 s = drawnSize();
    Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
    // A 2 x 1 sprite with pivot (0.5, 0) gives (-1, 0) to (1, 1). A flip negates both ends without
    // swapping them, so mn may exceed mx.
    mn = {-pivot.x * s.x, -pivot.y * s.y};
    mx = {(1 - pivot.x) * s.x, (1 - pivot.y) * s.y};
    if (flipX) { mn.x = -mn.x; mx.x = -mx.x; }
    if (flipY) { mn.y = -mn.y; mx.y = -mx.y; }
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Bounds(gameObject().position(), {0, 0, 0});
    Vector2 mn, mx;
    LocalRect(mn, mx);
    return LocalRectBounds(mn, mx);
}

void SpriteRenderer::Draw(const RenderContext& ctx) const {
    if (!sprite || color.a <= 0) return;
    if (drawMode == SpriteDrawMode::Simple) {
        DrawSpriteQuad(ctx, *sprite, color, flipX, flipY);
        return;
    }
    DrawSliced(ctx);
}

void SpriteRenderer::DrawSliced(const RenderContext& ctx) const {
    const Sprite& s = *sprite;
    Vector2 mn, mx;
    LocalRect(mn, mx);  // flipped already: mn.x > mx.x when flipX
    float w = std::fabs(mx.x - mn.x), h = std::fabs(mx.y - mn.y);
    float ppu = s.pixelsPerUnit;
    // Borders in world units, shrunk together when the drawn size is smaller than both.
    float bl = s.borderLeft / ppu, br = s.borderRight / ppu, bb = s.borderBottom / ppu, bt = s.borderTop / ppu;
    // Borders of 0.3 and 0.1 in a width of 0.2 give k = 0.5, so 0.15 and 0.05: they keep their
    // ratio and the middle column has no width left.
    if (bl + br > w && bl + br > 0) { float k = w / (bl + br); bl *= k; br *= k; }
    if (bb + bt > h && bb + bt > 0) { float k = h / (bb + bt); bb *= k; bt *= k; }
    float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    // Local x / y splits from the left / bottom edge of the picture (before flipping).
    float left = std::min(mn.x * sx, mx.x * sx), bottom = std::min(mn.y * sy, mx.y * sy);
    // These splits are unflipped and ascending, which the width test in the quad loop relies on;
    // sx and sy mirror them only when the points are projected.
    const float xs[4] = {left, left + bl, left + w - br, left + w};
    const float ys[4] = {bottom, bottom + bb, bottom + h - bt, bottom + h};
    float pw = s.pixelWidth > 0 ? static_cast<float>(s.pixelWidth) : 1, ph = s.pixelHeight > 0 ? static_cast<float>(s.pixelHeight) : 1;
    // Texture splits use the full border even when the drawn one was shrunk: 40 of 200 pixels is
    // always u = 0.2.
    const float us[4] = {0, s.borderLeft / pw, 1 - s.borderRight / pw, 1};
    const float vs[4] = {1, 1 - s.borderBottom / ph, s.borderTop / ph, 0};  // v runs down the picture

    const Matrix4x4& m = ctx.localToWorld;
    Vector2 px[4][4];
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            px[j][i] = ctx.view.ToPixels(m.MultiplyPoint({xs[i] * sx, ys[j] * sy, 0}));
            minX = std::min(minX, px[j][i].x), maxX = std::max(maxX, px[j][i].x);
            minY = std::min(minY, px[j][i].y), maxY = std::max(maxY, px[j][i].y);
        }
    // Tested before BeginItem, so a picture wholly outside the view starts no item.
    if (maxX < 0 || maxY < 0 || minX > ctx.view.width || minY > ctx.view.height) return;
    DrawItem& it = BeginItem(ctx, &s);
    it.color = color;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            // top-left, top-right, bottom-right, bottom-left
            const Vector2 c[4] = {px[j + 1][i], px[j + 1][i + 1], px[j][i + 1], px[j][i]};
            DrawList::AppendQuad(it, c, color, us[i], vs[j + 1], us[i + 1], vs[j]);
        }
    // The picture is rasterized at its own size times the object's on-screen scale,
    // so the border stays as crisp as in simple mode.
    Vector3 ax = m.MultiplyVector({1, 0, 0}), ay = m.MultiplyVector({0, 1, 0});
    float kx = std::sqrt(ax.x * ax.x + ax.y * ax.y) * ctx.view.pixelsPerUnit;
    float ky = std::sqrt(ay.x * ay.x + ay.y * ay.y) * ctx.view.pixelsPerUnit;
    // A 2 unit wide sprite at scale 1.5 and 80 view pixels per unit asks for 240, whatever the
    // sliced width is.
    it.rasterWidth = DrawList::RasterPixels(static_cast<double>(s.size().x) * kx);
    it.rasterHeight = DrawList::RasterPixels(static_cast<double>(s.size().y) * ky);
}

}  // namespace engine
