/*
 * Turns anchors, pivots, sizes and local positions into frames and screen rectangles. FrameOf
 * climbs from an object to its nearest canvas, or to the root, and applies ChildFrame on the way
 * back down, so a frame builds on its parent's. Reading a layout can also write: ChildFrame calls
 * SyncAnchoredPosition, which may change anchoredPosition or the object's local position.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"
#include "platform/scene/Screen.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(RectTransform)

UiRect UiFrame::ScreenRect() const {
    float x0 = pivotScreen.x + rectMin.x * scale.x;
    float x1 = pivotScreen.x + (rectMin.x + rectSize.x) * scale.x;
    float y0 = pivotScreen.y + rectMin.y * scale.y;
    float y1 = pivotScreen.y + (rectMin.y + rectSize.y) * scale.y;
    if (x1 < x0) std::swap(x0, x1);  // a negative scale mirrors the element
    if (y1 < y0) std::swap(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::SyncAnchoredPosition() {
    GameObject& go = gameObject();
    Vector3 local = go.localPosition();
    // synced_ is the last agreed value, so the side that differs from it is the one that was
    // changed, and it is copied to the other.
    if (!(local.xy() == synced_)) {
        anchoredPosition = local.xy();
        synced_ = anchoredPosition;
    } else if (!(anchoredPosition == synced_)) {
        synced_ = anchoredPosition;
        go.SetLocalPosition({anchoredPosition.x, anchoredPosition.y, local.z});
    }
    return anchoredPosition;
}

Canvas* RectTransform::CanvasOf(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>()) return c;
    return nullptr;
}

UiFrame RectTransform::CanvasFrame(const Canvas& canvas, int w, int h) {
    float s = canvas.ScaleFactor(w, h);
    UiFrame f;
    f.pivotScreen = {0, 0};
    f.scale = {s, s};
    f.rectMin = {0, 0};
    // Dividing by the factor gives reference pixels: a screen 1920 wide at factor 2 is 960 units
    // wide.
    f.rectSize = {static_cast<float>(w) / s, static_cast<float>(h) / s};
    return f;
}

UiFrame RectTransform::ChildFrame(const UiFrame& parent, GameObject& child) {
    Vector2 aMin{0, 0}, aMax{1, 1}, piv{0.5f, 0.5f}, delta{0, 0}, pos = child.localPosition().xy();
    if (auto* rt = child.GetComponent<RectTransform>()) {
        aMin = rt->anchorMin;
        aMax = rt->anchorMax;
        piv = rt->pivot;
        delta = rt->sizeDelta;
        pos = rt->SyncAnchoredPosition();
    }
    // For example, a parent rectangle starting at -200 and 400 wide, with anchors 0.25 and 0.75,
    // gives a box from -100 to 100. A sizeDelta of 20 makes the element 220 wide, and pivot 0.5
    // with position 10 puts its pivot at 10.
    Vector2 boxMin{parent.rectMin.x + aMin.x * parent.rectSize.x, parent.rectMin.y + aMin.y * parent.rectSize.y};
    Vector2 boxMax{parent.rectMin.x + aMax.x * parent.rectSize.x, parent.rectMin.y + aMax.y * parent.rectSize.y};
    Vector2 box = boxMax - boxMin;
    Vector2 size = box + delta;
    Vector2 pivotInParent{boxMin.x + box.x * piv.x + pos.x, boxMin.y + box.y * piv.y + pos.y};
    Vector3 ls = child.localScale();

    UiFrame f;
    // Only the parent's scale places the pivot. The child's own scale enters f.scale alone, so
    // scaling an element leaves its pivot where it is.
    f.pivotScreen = {parent.pivotScreen.x + pivotInParent.x * parent.scale.x,
                     parent.pivotScreen.y + pivotInParent.y * parent.scale.y};
    f.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    f.rectSize = size;
    f.rectMin = {-piv.x * size.x, -piv.y * size.y};
    return f;
}

namespace {
UiFrame FrameUpTo(GameObject& go, int w, int h) {
    // A canvas ends the climb even when it has parents, so their layout does not affect it.
    if (Canvas* c = go.GetComponent<Canvas>()) return RectTransform::CanvasFrame(*c, w, h);
    UiFrame parent;
    if (GameObject* p = go.parent()) {
        parent = FrameUpTo(*p, w, h);
    } else {
        parent.rectSize = {static_cast<float>(w), static_cast<float>(h)};
    }
    return RectTransform::ChildFrame(parent, go);
}
}  // namespace

UiFrame RectTransform::FrameOf(GameObject& go, int w, int h) { return FrameUpTo(go, w, h); }

UiRect RectTransform::ScreenRect(int w, int h) { return FrameOf(gameObject(), w, h).ScreenRect(); }
UiRect RectTransform::ScreenRect() { return ScreenRect(Screen::width(), Screen::height()); }

}  // namespace engine
