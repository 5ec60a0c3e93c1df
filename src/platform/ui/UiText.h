// Text: a line (or lines) of text drawn inside its RectTransform's rectangle.
// fontSize is in reference pixels of the canvas, so text scales with the screen
// like everything else on it.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/render/DrawList.h"

namespace engine {

class Text : public Component {
    ENGINE_COMPONENT(Text)
public:
    std::string text;
    float fontSize = 40;                   // reference pixels
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAlign alignment = TextAlign::Center;  // 0 left, 1 centre, 2 right in scene files
    bool raycastTarget = true;

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(text)
            .FIELD(fontSize)
            .FIELD(color)
            .FIELD(alignment)
            .FIELD(raycastTarget);
    }
    bool WantsUpdate() const override { return false; }
};

}  // namespace engine
