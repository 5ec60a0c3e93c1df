/*
 * Keeps the list of enabled canvases and computes their scale. OnEnable enters a canvas, OnDisable
 * and the destructor take it out, and SortedCanvases filters and orders the list into a second
 * vector for its callers.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Canvas)

namespace {
struct CanvasList {
    std::vector<Canvas*> live;    // enabled, in enable order
    std::vector<Canvas*> sorted;  // scratch for SortedCanvases
    bool resetRegistered = false;
};
CanvasList& List() {
    static CanvasList l;
    if (!l.resetRegistered) {
        // Set before registering, and left set by the reset, so the reset is registered once.
        l.resetRegistered = true;
        Engine::RegisterStaticReset([] { List().live.clear(); });
    }
    return l;
}
}  // namespace

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    // The logarithms below need positive ratios; a missing size counts as scale 1.
    if (referenceWidth <= 0 || referenceHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logW = std::log2(static_cast<float>(screenWidth) / referenceWidth);
    float logH = std::log2(static_cast<float>(screenHeight) / referenceHeight);
    // For a 1920 x 1080 reference on 3840 x 1080, logW is 1 and logH is 0: match 0 gives 2, 0.5
    // about 1.41, and 1 gives 1.
    return std::exp2(logW + (logH - logW) * match);
}

const std::vector<Canvas*>& Canvas::SortedCanvases() {
    CanvasList& l = List();
    l.sorted.clear();
    for (Canvas* c : l.live)
        if (c->isActiveAndEnabled()) l.sorted.push_back(c);
    std::sort(l.sorted.begin(), l.sorted.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // std::sort is not stable, so equal orders need this tie-break to keep a fixed order.
        return a->serial() < b->serial();
    });
    return l.sorted;
}

void Canvas::OnEnable() {
    auto& live = List().live;
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void Canvas::OnDisable() { Unlist(); }
// The list holds raw pointers, so a canvas must leave it before it dies; unlisting twice does no
// harm.
Canvas::~Canvas() { Unlist(); }

void Canvas::Unlist() {
    auto& live = List().live;
    std::erase(live, this);
}

}  // namespace engine
