/*
 * Turns a list of points into one strip of triangles in target pixels. Draw measures the path,
 * then walks it again and places two vertices per point, offset to either side of the joint. Width
 * and colour follow the distance covered, not the point index. Points go through the object's
 * matrix unless useWorldSpace is set, and bounds applies the same choice, so the two must stay in
 * step.
 */
#include "platform/render/LineRenderer.h"

#include <cassert>
#include <cmath>

namespace engine {

ENGINE_DEFINE_COMPONENT(LineRenderer)

void LineRenderer::SetPosition(int index, Vector3 p) {
    assert(index >= 0 && index < positionCount() && "SetPosition: call SetPositionCount first");
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    assert(index >= 0 && index < positionCount() && "GetPosition: index out of range");
    return (index >= 0 && index < positionCount()) ? positions[static_cast<size_t>(index)] : Vector3{};
}

const Sprite* LineRenderer::MaterialSprite() const {
    if (material.empty() || material == "default") return nullptr;
    // The name is remembered even when loading gives nothing, so a bad one is not retried each
    // frame; only a change of material loads again.
    if (material != loadedMaterial_) {
        loadedMaterial_ = material;
        bool picture = material.size() > 4 && (material.ends_with(".svg") || material.ends_with(".png"));
        materialSprite_ = picture ? Sprite::Load(material) : nullptr;  // a bad name logs once, draws plain
    }
    return materialSprite_.get();
}

Bounds LineRenderer::bounds() const {
    if (positions.empty()) return Bounds(gameObject().position(), {0, 0, 0});
    Matrix4x4 m = gameObject().localToWorldMatrix();
    auto world = [&](Vector3 p) { return useWorldSpace ? p : m.MultiplyPoint(p); };
    Bounds b(world(positions[0]), {0, 0, 0});
    for (const Vector3& p : positions) b.Encapsulate(world(p));
    // Half the wider end pads x and y only, since the strip has no depth.
    float half = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
    b.extents = b.extents + Vector3{half, half, 0};
    return b;
}

void LineRenderer::Draw(const RenderContext& ctx) const {
    size_t n = positions.size();
    if (n < 2 || (startColor.a <= 0 && endColor.a <= 0)) return;
    // With loop, the first point is visited again as the last one through i % n, so 3 points give
    // 4 stops and 3 segments.
    size_t count = loop ? n + 1 : n;  // points along the strip
    auto point = [&](size_t i) {
        Vector3 p = positions[i % n];
        return useWorldSpace ? p : ctx.localToWorld.MultiplyPoint(p);
    };
    // Length along the line for the width and colour gradients.
    float total = 0;
    for (size_t i = 1; i < count; ++i) total += (point(i).xy() - point(i - 1).xy()).Length();
    DrawItem& it = BeginItem(ctx, MaterialSprite());
    it.color = startColor;
    float along = 0;
    float maxWidthPx = 0;
    for (size_t i = 0; i < count; ++i) {
        Vector2 p = point(i).xy();
        if (i > 0) along += (p - point(i - 1).xy()).Length();
        // Directions of the segments before and after; the join's normal bisects them.
        auto dir = [](Vector2 a, Vector2 b) {
            Vector2 d = b - a;
            float l = d.Length();
            return l > 1e-6f ? d / l : Vector2{};
        };
        Vector2 dIn = i > 0 ? dir(point(i - 1).xy(), p) : Vector2{};
        Vector2 dOut = i + 1 < count ? dir(p, point(i + 1).xy()) : Vector2{};
        if (loop && i == 0) dIn = dir(point(n - 1).xy(), p);
        if (loop && i + 1 == count) dOut = dir(p, point(1).xy());
        // Opposite directions cancel when the line folds straight back, and coincident points give
        // no direction; the fallbacks keep the division below away from zero.
        Vector2 t = dIn + dOut;
        if (t.Length() < 1e-6f) t = dOut.Length() > 0 ? dOut : (dIn.Length() > 0 ? dIn : Vector2{1, 0});
        t = t / t.Length();
        Vector2 normal{-t.y, t.x};
        // Miter: keep the strip's width across sharp bends, up to twice the width.
        Vector2 segN = dOut.Length() > 0 ? Vector2{-dOut.y, dOut.x} : Vector2{-dIn.y, dIn.x};
        // cosA is the cosine of half the turn. A right-angle bend gives about 0.707 and a miter of
        // 1.41; from a 120 degree turn on, the factor stays at 2 so spikes cannot grow without
        // limit.
        float cosA = std::fabs(Vector2::Dot(normal, segN));
        float miter = cosA > 0.5f ? 1.0f / cosA : 2.0f;
        // Points at distances 0, 1 and 4 get f = 0, 0.25 and 1. A line of no length uses the start
        // values throughout.
        float f = total > 0 ? along / total : 0;
        float width = Mathf::LerpUnclamped(startWidth, endWidth, f) * widthMultiplier;
        Color c = Color::Lerp(startColor, endColor, f);
        Vector2 off = normal * (width * 0.5f * miter);
        Vector2 left = ctx.view.ToPixels(Vector3(p + off)), right = ctx.view.ToPixels(Vector3(p - off));
        it.vertices.push_back({left, {f, 0}, c});
        it.vertices.push_back({right, {f, 1}, c});
        maxWidthPx = std::max(maxWidthPx, width * ctx.view.pixelsPerUnit);
        if (i > 0) {
            // Point i owns vertices 2i (left) and 2i + 1 (right). For i = 1 the triangles are 0,
            // 1, 2 and 1, 3, 2, sharing the edge 1-2.
            int b = static_cast<int>(2 * i);
            const int tri[6] = {b - 2, b - 1, b, b - 1, b + 1, b};
            for (int k : tri) it.indices.push_back(k);
        }
    }
    it.rasterWidth = DrawList::RasterPixels(static_cast<double>(total) * ctx.view.pixelsPerUnit);
    it.rasterHeight = DrawList::RasterPixels(maxWidthPx);
}

}  // namespace engine
