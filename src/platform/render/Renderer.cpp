/*
 * Projects sprites into target pixels and adds them to the frame's draw list. RenderView::Of fixes
 * the scale from the camera; DrawSpriteQuad takes the rectangle from SpriteLocalRect through the
 * object's matrix and that view, drops it when off target, and otherwise opens an item with
 * BeginItem, which stamps the sort keys. Layer names that the project does not know are
 * remembered, so that each is logged once until the next static reset.
 */
#include "platform/render/Renderer.h"

#include <cmath>
#include <unordered_set>

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/base/Log.h"
#include "platform/scene/Project.h"
#include "platform/render/Sprite.h"

namespace engine {

namespace {
std::unordered_set<std::string>& WarnedLayers() {
    static std::unordered_set<std::string> warned;
    static bool registered = [] {
        Engine::RegisterStaticReset([] { WarnedLayers().clear(); });
        return true;
    }();
    (void)registered;
    return warned;
}
}  // namespace

RenderView RenderView::Of(const Camera& camera) {
    RenderView v;
    v.cameraPosition = camera.gameObject().position();
    v.width = camera.pixelWidth();
    v.height = camera.pixelHeight();
    // The small floor keeps the scale below from dividing by zero.
    v.halfHeight = camera.orthographicSize > 0 ? camera.orthographicSize : 1e-3f;
    v.halfWidth = v.halfHeight * camera.aspect();
    // A target 1080 pixels high with half height 5 gives 1080 / 10 = 108 pixels per unit.
    v.pixelsPerUnit = v.height > 0 ? static_cast<float>(v.height) / (2 * v.halfHeight) : 1;
    return v;
}

int Renderer::sortingLayerPlace() const {
    int i = Project::SortingLayerIndex(sortingLayerName);
    if (i >= 0) return i;
    if (WarnedLayers().insert(sortingLayerName).second)
        Log::Warning("unknown sorting layer \"" + sortingLayerName + "\" on \"" + gameObject().Path() +
                     "\"; drawing it on the first layer (add it to sortingLayers in assets/project.json)");
    return 0;
}

DrawItem& Renderer::BeginItem(const RenderContext& ctx, const Sprite* sprite) const {
    DrawItem& it = ctx.list.AddTriangles(sprite);
    it.sortingLayer = sortingLayerPlace();
    it.sortingOrder = sortingOrder;
    it.treeOrder = ctx.treeOrder;
    it.source = this;
    return it;
}

// With size 2 x 4 and pivot (0.5, 0) this gives min (-1, 0) and max (1, 4).
void SpriteLocalRect(const Sprite& s, Vector2& min, Vector2& max) {
    Vector2 size = s.size();
    min = {-s.pivot.x * size.x, -s.pivot.y * size.y};
    max = {(1 - s.pivot.x) * size.x, (1 - s.pivot.y) * size.y};
}

void Renderer::DrawSpriteQuad(const RenderContext& ctx, const Sprite& sprite, Color color, bool flipX,
                              bool flipY) const {
    Vector2 mn, mx;
    SpriteLocalRect(sprite, mn, mx);
    // Flipping negates local coordinates, so the picture mirrors about the pivot, which is the
    // local origin; the corner order stays the picture's own.
    float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    const Matrix4x4& m = ctx.localToWorld;
    // Corners top-left, top-right, bottom-right, bottom-left of the picture.
    const Vector2 local[4] = {{mn.x * fx, mx.y * fy}, {mx.x * fx, mx.y * fy}, {mx.x * fx, mn.y * fy},
                              {mn.x * fx, mn.y * fy}};
    Vector2 px[4];
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        px[i] = ctx.view.ToPixels(m.MultiplyPoint({local[i].x, local[i].y, 0}));
        minX = std::min(minX, px[i].x), maxX = std::max(maxX, px[i].x);
        minY = std::min(minY, px[i].y), maxY = std::max(maxY, px[i].y);
    }
    // Tests the box around the corners, so a rotated sprite near a target corner may be kept
    // though no pixel of it shows.
    if (maxX < 0 || maxY < 0 || minX > ctx.view.width || minY > ctx.view.height) return;  // off target
    DrawItem& it = BeginItem(ctx, &sprite);
    it.color = color;
    DrawList::AppendQuad(it, px, color);
    // Edge lengths are used rather than the box, so a rotated sprite keeps its raster size.
    float w = std::max(Vector2::Distance(px[0], px[1]), Vector2::Distance(px[3], px[2]));
    float h = std::max(Vector2::Distance(px[0], px[3]), Vector2::Distance(px[1], px[2]));
    it.rasterWidth = DrawList::RasterPixels(w);
    it.rasterHeight = DrawList::RasterPixels(h);
}

Bounds Renderer::LocalRectBounds(Vector2 mn, Vector2 mx) const {
    Matrix4x4 m = gameObject().localToWorldMatrix();
    // All four corners are needed: under rotation two opposite ones do not span the box.
    Vector3 p0 = m.MultiplyPoint({mn.x, mn.y, 0});
    Bounds b(p0, {0, 0, 0});
    b.Encapsulate(m.MultiplyPoint({mx.x, mn.y, 0}));
    b.Encapsulate(m.MultiplyPoint({mx.x, mx.y, 0}));
    b.Encapsulate(m.MultiplyPoint({mn.x, mx.y, 0}));
    return b;
}

}  // namespace engine
