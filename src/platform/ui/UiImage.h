// Image: a picture (or a plain colour rectangle when it has no sprite) filling
// its RectTransform's rectangle. A Filled image shows only fillAmount of it,
// cut horizontally, vertically or as a clock hand sweeping round the centre
// (the baking timer). A raycastTarget image catches the pointer for
// EventSystem, so presses on it do not reach the world.
#pragma once

#include "platform/scene/Component.h"
#include "platform/render/Sprite.h"

namespace engine {

class Button;

enum class ImageType { Simple = 0, Filled = 1 };
constexpr int EnumValueCount(ImageType) { return 2; }  // a file may give only these (Fields.h)
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
constexpr int EnumValueCount(FillMethod) { return 3; }

class Image : public Component {
    ENGINE_COMPONENT(Image)
public:
    SpritePtr sprite;               // null: a plain rectangle in color
    Color color;                    // multiplies the picture
    bool raycastTarget = true;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
    // 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;      // Radial360 only

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(sprite)
            .FIELD(color)
            .FIELD(raycastTarget)
            // Written "imageType" in scene files: "type" names the component itself. The old
            // spelling "type" is still read where it can be told apart (override fields).
            .Field("imageType", &T::type)
            .FIELD(fillMethod)
            .FIELD(fillOrigin)
            .FIELD(fillClockwise)
            .Field("fillAmount", &T::fillAmount_);
    }

    // 0..1, only used by Filled images. The setter clamps, so a timer that keeps
    // lowering it stops at exactly 0.
    float fillAmount() const;
    void SetFillAmount(float value);

    // color, times the state tint of the button this image is the target
    // graphic of (normal, pressed, disabled), if any.
    Color DrawnColor() const;

    bool WantsUpdate() const override { return false; }

private:
    friend class Button;
    float fillAmount_ = 1;
    Ref<Button> tintSource_;  // set by the button that uses this image
};

}  // namespace engine
