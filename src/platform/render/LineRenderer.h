// LineRenderer: a line through points, drawn as a triangle strip (threads,
// cords, a two-point line from a fixed start to a moving end).
//
// Width runs from startWidth to endWidth (times widthMultiplier) and colour from
// startColor to endColor along the line's length. material "default" (or empty)
// draws plain colour; a picture name ("art/props/rope.svg") is stretched along it.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

class LineRenderer : public Renderer {
    ENGINE_COMPONENT(LineRenderer)
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // false: positions are in the object's local space
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    float widthMultiplier = 1;
    Color startColor = Color::white(), endColor = Color::white();
    std::string material = "default";
    bool loop = false;  // joins the last point back to the first

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(positions)
            .FIELD(useWorldSpace)
            .FIELD(startWidth)
            .FIELD(endWidth)
            .FIELD(widthMultiplier)
            .FIELD(startColor)
            .FIELD(endColor)
            .FIELD(material)
            .FIELD(loop);
        Renderer::Describe(b);
    }

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(n > 0 ? static_cast<size_t>(n) : 0); }
    // Out-of-range indices assert in debug builds and are ignored otherwise.
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetWidth(float w) { startWidth = endWidth = w; }

    Bounds bounds() const override;
    void Draw(const RenderContext& ctx) const override;

private:
    const Sprite* MaterialSprite() const;
    mutable std::string loadedMaterial_;
    mutable SpritePtr materialSprite_;
};

}  // namespace engine
