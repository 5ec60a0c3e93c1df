#include "platform/EngineComponents.h"

#include <algorithm>
#include <cmath>

#include "platform/io/SceneValidator.h"

#include "platform/ui/Button.h"
#include "platform/ui/FollowWorldObject.h"
#include "platform/ui/HoldButton.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/scene/Fields.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/anim/IkChain.h"
#include "platform/anim/SpringBone.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSkin.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/scene/Fields.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

namespace {
// A box collider authored without a size fits the picture on its own object
// (local units: the drawn size, centred on the picture's middle).
bool FitBoxToSprite(const GameObject& go, Vector2& center, Vector2& size) {
    const SpriteRenderer* r = go.GetComponent<SpriteRenderer>();
    if (!r || !r->sprite) return false;
    size = r->drawnSize();
    center = {(0.5f - r->sprite->pivot.x) * size.x, (0.5f - r->sprite->pivot.y) * size.y};
    return true;
}

template <class Fn>
void ForEachComponent(const Scene& scene, Fn&& fn) {
    for (const auto& root : scene.roots())
        for (Component* c : root->GetComponentsInChildren<Component>(true)) fn(*c);
}

// An outline Box2D can hold: 3 to kMaxPoints finite points enclosing some area.
void CheckPolygons(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachComponent(scene, [&](Component& c) {
        auto* poly = dynamic_cast<PolygonCollider2D*>(&c);
        if (!poly) return;
        const std::vector<Vector2>& p = poly->points();
        if (p.size() < 3 || p.size() > PolygonCollider2D::kMaxPoints) {
            r.Error(c.gameObject(), "PolygonCollider2D.points has " + std::to_string(p.size()) + " points; it needs 3 to " +
                                        std::to_string(PolygonCollider2D::kMaxPoints));
            return;
        }
        double area = 0, minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (size_t i = 0; i < p.size(); ++i) {
            const Vector2 &a = p[i], &b = p[(i + 1) % p.size()];
            if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
                r.Error(c.gameObject(), "PolygonCollider2D.points[" + std::to_string(i) + "] is not a finite point");
                return;
            }
            area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
            minX = std::min<double>(minX, a.x), maxX = std::max<double>(maxX, a.x);
            minY = std::min<double>(minY, a.y), maxY = std::max<double>(maxY, a.y);
        }
        // Relative to the outline's box, so the test holds at any size.
        double box = (maxX - minX) * (maxY - minY);
        if (!(std::fabs(area) * 0.5 > 1e-4 * box) || box <= 0)
            r.Error(c.gameObject(), "PolygonCollider2D.points encloses no area (the points lie on one line or one spot)");
    });
}

// Checks of the engine's own components on every built scene (the validator and every load).
// Enum fields need none: the loader refuses a value outside an enum's declared
// ones at its file and JSON pointer (EnumValueCount, next to each enum).
void RegisterEngineRules() {
    SceneLoader::AddFieldAlias("Image", "type", "imageType");
    SceneValidator::AddRule("polygon outlines", CheckPolygons);
}
}  // namespace

void RegisterEngineComponents() {
    RegisterEngineRules();
    BoxCollider2D::SetFitter(FitBoxToSprite);
    ComponentRegistry::Register(Camera::StaticType());
    ComponentRegistry::Register(Canvas::StaticType());
    ComponentRegistry::Register(RectTransform::StaticType());
    ComponentRegistry::Register(Image::StaticType());
    ComponentRegistry::Register(Text::StaticType());
    ComponentRegistry::Register(Button::StaticType());
    ComponentRegistry::Register(FollowWorldObject::StaticType());
    ComponentRegistry::Register(HoldButton::StaticType());
    ComponentRegistry::Register(Animator::StaticType());
    ComponentRegistry::Register(IkChain::StaticType());
    ComponentRegistry::Register(SpringBone::StaticType());
    ComponentRegistry::Register(AudioSource::StaticType());
    ComponentRegistry::Register(SpriteRenderer::StaticType());
    ComponentRegistry::Register(SpriteSkin::StaticType());
    ComponentRegistry::Register(BoxCollider2D::StaticType());
    ComponentRegistry::Register(CircleCollider2D::StaticType());
    ComponentRegistry::Register(PolygonCollider2D::StaticType());
    ComponentRegistry::Register(Rigidbody2D::StaticType());
    ComponentRegistry::Register(LineRenderer::StaticType());
    ComponentRegistry::Register(ParticleSystem::StaticType());
    // Each service adds its component types here.
}

}  // namespace engine
