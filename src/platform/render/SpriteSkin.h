// SpriteSkin: one body part of a character's skinned body. The bone is the
// object itself, so the part's picture follows its object's transform (which
// the animation and the inverse-kinematics chains move). It sorts like a sprite;
// the game only changes its sorting layer and order.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

class SpriteSkin : public Renderer {
    ENGINE_COMPONENT(SpriteSkin)
public:
    SpritePtr sprite;  // the body part's picture; null draws nothing
    Color color = Color::white();

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(sprite).FIELD(color);
        Renderer::Describe(b);
    }
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }

    Bounds bounds() const override;
    void Draw(const RenderContext& ctx) const override;
};

}  // namespace engine
