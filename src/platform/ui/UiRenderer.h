// UiRenderer: appends every canvas to a frame's DrawList, after the world.
//
// Canvases go bottom first (Canvas::SortedCanvases), and inside a canvas the
// elements depth first (an object, then its children in order), so later
// siblings draw over earlier ones. Images become quads (filled images cut by
// their fill amount), texts become text items, all in target pixels scaled
// from the canvas's reference resolution. Every item is on sorting layer
// kSortingLayer with the canvas's sortingOrder as its order, so after
// DrawList::Sort the interface still draws over every world sorting layer.
//
// Overlays (the advert stand-in) append after all canvases, on
// kOverlaySortingLayer, so they cover the interface too.
#pragma once

#include <functional>

#include "platform/render/DrawList.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class UiRenderer {
public:
    static constexpr int kSortingLayer = 1000;         // above every world sorting layer
    static constexpr int kOverlaySortingLayer = 2000;  // above every canvas

    // Appends the canvases (then the overlays) for a target of w x h pixels.
    static void Append(DrawList& list, int targetWidth, int targetHeight);

    // fn(list, w, h) runs at the end of every Append, in the order added; it must
    // not add or remove overlays while it runs. Returns an id for RemoveOverlay.
    using Overlay = std::function<void(DrawList&, int, int)>;
    static int AddOverlay(Overlay fn);
    static void RemoveOverlay(int id);

    // A plain or textured rectangle given in screen pixels (bottom-left origin,
    // like UiRect) on a target of targetHeight pixels.
    static DrawItem& AddRect(DrawList& list, const UiRect& rect, int targetHeight, const Sprite* sprite, Color color);

    static void ResetForTests();
};

}  // namespace engine
