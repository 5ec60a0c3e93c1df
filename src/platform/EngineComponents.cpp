#include "platform/EngineComponents.h"

#include "platform/ui/Button.h"
#include "platform/ui/FollowWorldObject.h"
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
}  // namespace

void RegisterEngineComponents() {
    BoxCollider2D::SetFitter(FitBoxToSprite);
    ComponentRegistry::Register(Camera::StaticType());
    ComponentRegistry::Register(Canvas::StaticType());
    ComponentRegistry::Register(RectTransform::StaticType());
    ComponentRegistry::Register(Image::StaticType());
    ComponentRegistry::Register(Text::StaticType());
    ComponentRegistry::Register(Button::StaticType());
    ComponentRegistry::Register(FollowWorldObject::StaticType());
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
