// Canvas: a full-screen user-interface layer. Its descendants with a
// RectTransform are laid out against it; UiRenderer draws every enabled canvas
// after the world, in sortingOrder, and EventSystem hit-tests them top first.
//
// Layout is "scale with screen size": the canvas is referenceWidth x
// referenceHeight reference pixels at that screen size, and on any other screen
// one reference pixel becomes ScaleFactor() screen pixels, where the factor
// blends the width ratio and the height ratio (logarithmically) by
// matchWidthOrHeight (0 = follow the width, 1 = follow the height). The canvas
// covers the whole screen, so on a screen of another shape one of its sides is
// longer than the reference.
//
// A canvas is a layer of its own wherever it sits in the tree: a canvas nested
// under another is drawn and hit-tested as a separate layer with its own order.
#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace engine {

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    float referenceWidth = 1920;     // reference pixels
    float referenceHeight = 1080;    // reference pixels
    float matchWidthOrHeight = 0;    // 0..1; values outside are clamped
    int sortingOrder = 0;            // higher draws later (on top) and is hit first

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(referenceWidth)
            .FIELD(referenceHeight)
            .FIELD(matchWidthOrHeight)
            .FIELD(sortingOrder);
    }

    // Screen pixels per reference pixel on a screen of w x h pixels.
    float ScaleFactor(int screenWidth, int screenHeight) const;

    // Enabled canvases on active objects, bottom first: by sortingOrder, then
    // creation order. The vector is reused between calls (no allocation once
    // it has grown); it is valid until the next call.
    static const std::vector<Canvas*>& SortedCanvases();

    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;
    bool WantsUpdate() const override { return false; }

private:
    void Unlist();
};

}  // namespace engine
