/*
 * Keeps the fill amount within 0 to 1 and works out the tinted colour on request, leaving the
 * stored colour unchanged.
 */
#include "platform/ui/UiImage.h"

#include "platform/ui/Button.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Image)

float Image::fillAmount() const { return Mathf::Clamp01(fillAmount_); }
// NaN and infinities become 0, since clamping alone would not settle NaN.
void Image::SetFillAmount(float value) { fillAmount_ = std::isfinite(value) ? Mathf::Clamp01(value) : 0.0f; }

Color Image::DrawnColor() const {
    Color c = color;
    if (Button* b = tintSource_.get(); b && b->isActiveAndEnabled() && b->targetGraphic == this) {
        Color t = b->CurrentTint();
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    return c;
}

}  // namespace engine
