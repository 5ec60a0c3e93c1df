// RectTransform: where a user-interface element sits inside its parent's
// rectangle (the usual anchor layout), in reference pixels of its canvas.
//
//   - anchorMin / anchorMax: corners of the anchor box, as fractions of the
//     parent's rectangle (0,0 bottom-left, 1,1 top-right). Equal anchors pin
//     the element to a point; apart, they stretch it with the parent.
//   - sizeDelta: the element's size minus the anchor box's size (with equal
//     anchors, simply its size).
//   - pivot: the point of the element (fractions of its own rectangle) that
//     anchoredPosition places, and about which the object's scale applies.
//   - anchoredPosition: the pivot's offset from the anchor reference point
//     (the anchor box point at the pivot's fractions).
//
// The object's local position and anchoredPosition are one value: for a UI
// object, localPosition.x/y is the anchored position. Setting either (a tween
// moving the local y of a button, or code writing anchoredPosition) moves the
// element; the two are reconciled whenever the layout is read. If both change
// between two layouts, the local position wins. The object's local scale
// scales the element and its children about the pivot; rotation is not drawn.
//
// An object under a canvas without a RectTransform fills its parent's
// rectangle (offset by its local position).
#pragma once

#include "platform/scene/Component.h"

namespace engine {

class Canvas;

// A rectangle in screen pixels, bottom-left origin, y up (Input's space).
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    // Edges included.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// One element's placement on the screen: its local rectangle (reference pixels,
// relative to its pivot) and how local units map to screen pixels.
struct UiFrame {
    Vector2 pivotScreen;  // screen pixels of the pivot
    Vector2 scale{1, 1};  // screen pixels per local unit, per axis (canvas factor times the scales above)
    Vector2 rectMin;      // local units, relative to the pivot
    Vector2 rectSize;     // local units
    UiRect ScreenRect() const;
};

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;        // reference pixels; see above
    Vector2 sizeDelta{100, 100};     // reference pixels

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(anchorMin)
            .FIELD(anchorMax)
            .FIELD(pivot)
            .FIELD(anchoredPosition)
            .FIELD(sizeDelta);
    }

    // The element's rectangle on a screen of w x h pixels (Screen's size if
    // omitted). Outside any canvas: the rectangle as if the screen were its parent.
    UiRect ScreenRect(int screenWidth, int screenHeight);
    UiRect ScreenRect();

    // The nearest canvas at or above the object; null if none.
    static Canvas* CanvasOf(const GameObject& go);
    // The frame of a canvas on a w x h screen: the whole screen, in reference pixels.
    static UiFrame CanvasFrame(const Canvas& canvas, int screenWidth, int screenHeight);
    // The frame of child inside its parent's frame.
    static UiFrame ChildFrame(const UiFrame& parent, GameObject& child);
    // The frame of any object, walking up to its canvas.
    static UiFrame FrameOf(GameObject& go, int screenWidth, int screenHeight);

    // Reconciles anchoredPosition with the object's local position (see above)
    // and returns the result.
    Vector2 SyncAnchoredPosition();

    void Awake() override { SyncAnchoredPosition(); }
    bool WantsUpdate() const override { return false; }

private:
    Vector2 synced_;  // the value both sides had after the last reconcile
};

}  // namespace engine
