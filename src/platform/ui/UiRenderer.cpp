/*
 * Walks the object tree of each canvas and turns its images and texts into draw items. Append
 * starts a Pass with the canvas's frame; Walk derives a child's frame from its parent's and draws
 * an object before its children, while Stamp numbers the items in that order. Layout rectangles
 * have y up and the items y down, so the flip happens where the items are built. Overlays sit in a
 * static registry and run after the last canvas.
 */
#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace engine {

namespace {

struct OverlayEntry {
    int id;
    UiRenderer::Overlay fn;
};
struct State {
    std::vector<OverlayEntry> overlays;
    int nextId = 1;
    bool resetRegistered = false;
};
State& S() {
    static State s;
    if (!s.resetRegistered) {
        // Set before registering, so the callback is registered once however often S is called.
        s.resetRegistered = true;
        Engine::RegisterStaticReset([] { UiRenderer::ResetForTests(); });
    }
    return s;
}

struct Pass {
    DrawList& list;
    int w, h;
    int order;
    uint64_t tree = 0;
};

Vector2 Flip(Vector2 p, int h) { return {p.x, static_cast<float>(h) - p.y}; }

void Stamp(DrawItem& item, Pass& pass, const GameObject& go) {
    item.sortingLayer = UiRenderer::kSortingLayer;
    item.sortingOrder = pass.order;
    item.treeOrder = pass.tree++;
    item.source = &go;
}

// A point on the edge of rect r (bottom-up pixels) in the direction of angle
// (radians, counter-clockwise from +x) seen from its centre.
Vector2 EdgePoint(const UiRect& r, float angle) {
    float hx = r.width * 0.5f, hy = r.height * 0.5f;
    float c = std::cos(angle), s = std::sin(angle);
    // t is the distance along the ray to whichever edge it meets first. In a 200 by 100 rectangle
    // at angle 0, tx is 100 and ty is the huge stand-by value used when the ray runs parallel to
    // an edge, so the point lies 100 right of the centre.
    float tx = std::fabs(c) > 1e-6f ? hx / std::fabs(c) : 1e30f;
    float ty = std::fabs(s) > 1e-6f ? hy / std::fabs(s) : 1e30f;
    float t = std::min(tx, ty);
    Vector2 m = r.center();
    return {m.x + c * t, m.y + s * t};
}

// Fan from the centre over the swept part of the rectangle.
void AddRadial(Pass& pass, const Image& img, const UiRect& r, Color color, float amount, const GameObject& go) {
    static constexpr float kOrigins[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    // The double remainder keeps the index within 0 to 3 for negative origins too: -1 gives 3 and
    // 5 gives 1.
    float start = kOrigins[((img.fillOrigin % 4) + 4) % 4];
    // Angles grow counter-clockwise, so a clockwise sweep is negative. An amount of 0.25 clockwise
    // from the top runs from kPi / 2 to 0, the middle of the right edge.
    float sweep = 2 * kPi * amount * (img.fillClockwise ? -1.0f : 1.0f);
    float end = start + sweep;

    // Angles where the edge turns a corner, crossed on the way from start to end.
    float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // Without a vertex at each corner passed, a triangle would cut straight across that corner.
    float cornerBase[4] = {std::atan2(hy, hx), std::atan2(hy, -hx), std::atan2(-hy, -hx), std::atan2(-hy, hx)};
    std::vector<float> angles{start};
    std::vector<float> corners;
    for (float cb : cornerBase)
        for (int k = -2; k <= 2; ++k) {
            // atan2 answers within -pi to pi, but a counter-clockwise sweep from the left starts
            // at pi and can near 3 pi, so each corner is tried at several whole turns.
            float a = cb + 2 * kPi * static_cast<float>(k);
            if ((sweep < 0 && a < start && a > end) || (sweep > 0 && a > start && a < end)) corners.push_back(a);
        }
    // The fan joins neighbouring points, so the corners must follow the direction of the sweep.
    std::sort(corners.begin(), corners.end(), [&](float a, float b) { return sweep < 0 ? a > b : a < b; });
    angles.insert(angles.end(), corners.begin(), corners.end());
    angles.push_back(end);

    DrawItem& item = pass.list.items.emplace_back();
    item.kind = DrawItem::Kind::Triangles;
    item.sprite = img.sprite.get();
    item.color = color;
    item.rasterWidth = static_cast<int>(std::lround(r.width));
    item.rasterHeight = static_cast<int>(std::lround(r.height));
    auto vertex = [&](Vector2 p) {
        // Texture coordinates are taken from the uncut rectangle, so the fill uncovers the picture
        // instead of squeezing it. A rectangle with no width or height gets 0 and avoids the
        // division.
        float u = r.width > 0 ? (p.x - r.x) / r.width : 0;
        float v = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0;
        item.vertices.push_back({Flip(p, pass.h), {u, v}, color});
    };
    vertex(r.center());
    for (float a : angles) vertex(EdgePoint(r, a));
    // Vertex 0 is the centre. A sweep past one corner has three edge points, giving triangles 0 1
    // 2 and 0 2 3.
    for (int i = 1; i + 1 < static_cast<int>(item.vertices.size()); ++i) {
        item.indices.push_back(0);
        item.indices.push_back(i);
        item.indices.push_back(i + 1);
    }
    Stamp(item, pass, go);
}

void DrawImage(Pass& pass, const Image& img, const UiRect& r, const GameObject& go) {
    Color color = img.DrawnColor();
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v down
    UiRect q = r;
    if (img.type == ImageType::Filled) {
        float a = img.fillAmount();
        // An empty fill adds no item, and a full one skips the cutting, so even a radial image is
        // then a plain quad.
        if (a <= 0) return;
        if (a < 1) {
            switch (img.fillMethod) {
                case FillMethod::Horizontal:
                    // The quad and its texture range are cut by the same share: 200 wide at 0.25
                    // from the right is drawn 50 wide, 150 further right, with u from 0.75 to 1.
                    q.width = r.width * a;
                    if (img.fillOrigin == 1) {
                        q.x = r.x + r.width - q.width;
                        u0 = 1 - a;
                    } else {
                        u1 = a;
                    }
                    break;
                case FillMethod::Vertical:
                    q.height = r.height * a;
                    if (img.fillOrigin == 1) {
                        q.y = r.y + r.height - q.height;
                        v1 = a;
                    } else {
                        // v runs down, so keeping the bottom quarter means v from 0.75 to 1.
                        v0 = 1 - a;
                    }
                    break;
                case FillMethod::Radial360:
                    AddRadial(pass, img, r, color, a, go);
                    return;
            }
        }
    }
    DrawItem& item = UiRenderer::AddRect(pass.list, q, pass.h, img.sprite.get(), color);
    // Same corner order as in AddRect: top left, top right, bottom right, bottom left.
    item.vertices[0].uv = {u0, v0};
    item.vertices[1].uv = {u1, v0};
    item.vertices[2].uv = {u1, v1};
    item.vertices[3].uv = {u0, v1};
    // The picture is rasterized for the whole element, cut or not.
    item.rasterWidth = static_cast<int>(std::lround(r.width));
    item.rasterHeight = static_cast<int>(std::lround(r.height));
    Stamp(item, pass, go);
}

void DrawText(Pass& pass, const Text& txt, const UiFrame& f, const UiRect& r, const GameObject& go) {
    if (txt.text.empty()) return;
    // The absolute value keeps the size positive under a mirroring scale; 40 at a scale of -1.5
    // gives 60 pixels.
    float size = txt.fontSize * std::fabs(f.scale.y);
    DrawItem& item = pass.list.AddText(txt.text, size, txt.color, r.x, static_cast<float>(pass.h) - (r.y + r.height),
                                       r.width, r.height, txt.alignment);
    Stamp(item, pass, go);
}

void Walk(Pass& pass, GameObject& go, const UiFrame& f) {
    UiRect r = f.ScreenRect();
    for (auto& c : go.components()) {
        if (!c->enabled() || c->destroyPending()) continue;
        if (auto* img = dynamic_cast<const Image*>(c.get())) DrawImage(pass, *img, r, go);
        else if (auto* txt = dynamic_cast<const Text*>(c.get())) DrawText(pass, *txt, f, r, go);
    }
    for (auto& child : go.children()) {
        // Skipping a child skips everything below it as well.
        if (!child->activeInHierarchy() || child->destroyPending()) continue;
        if (child->GetComponent<Canvas>()) continue;  // drawn as a layer of its own
        Walk(pass, *child, RectTransform::ChildFrame(f, *child));
    }
}

}  // namespace

DrawItem& UiRenderer::AddRect(DrawList& list, const UiRect& r, int targetHeight, const Sprite* sprite, Color color) {
    float top = static_cast<float>(targetHeight) - (r.y + r.height);
    float bottom = static_cast<float>(targetHeight) - r.y;
    Vector2 corners[4] = {{r.x, top}, {r.x + r.width, top}, {r.x + r.width, bottom}, {r.x, bottom}};
    DrawItem& item = list.AddQuad(sprite, corners, color);
    item.rasterWidth = static_cast<int>(std::lround(r.width));
    item.rasterHeight = static_cast<int>(std::lround(r.height));
    return item;
}

void UiRenderer::Append(DrawList& list, int w, int h) {
    for (Canvas* c : Canvas::SortedCanvases()) {
        Pass pass{list, w, h, c->sortingOrder};
        Walk(pass, c->gameObject(), RectTransform::CanvasFrame(*c, w, h));
    }
    for (auto& o : S().overlays) o.fn(list, w, h);
}

int UiRenderer::AddOverlay(Overlay fn) {
    State& s = S();
    int id = s.nextId++;
    s.overlays.push_back({id, std::move(fn)});
    return id;
}

void UiRenderer::RemoveOverlay(int id) {
    std::erase_if(S().overlays, [id](const OverlayEntry& e) { return e.id == id; });
}

// nextId is not rewound, so an id kept from before the reset cannot remove a later overlay.
void UiRenderer::ResetForTests() { S().overlays.clear(); }

}  // namespace engine
