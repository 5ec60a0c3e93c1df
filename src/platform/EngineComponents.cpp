/*
 * Registers the engine's component types by name and teaches box colliders to size themselves from
 * a sprite. Registration makes the types findable through ComponentRegistry, and the fitter runs
 * later, when BoxCollider2D calls it.
 */
#include "platform/EngineComponents.h"

#include "platform/Button.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Fields.h"
#include "platform/RectTransform.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "platform/IkChain.h"
#include "platform/SpringBone.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/SpriteSkin.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/CircleCollider2D.h"
#include "platform/Fields.h"
#include "platform/PolygonCollider2D.h"
#include "platform/Rigidbody2D.h"

namespace engine {

namespace {
// A box collider authored without a size fits the picture on its own object
// (local units: the drawn size, centred on the picture's middle).
bool FitBoxToSprite(const GameObject& go, Vector2& center, Vector2& size) {
    const SpriteRenderer* r = go.GetComponent<SpriteRenderer>();
    // Without a renderer or a picture there is nothing to fit: center and size stay as the caller
    // had them, and false reports it.
    if (!r || !r->sprite) return false;
    size = r->drawnSize();
    // The pivot is a fraction of the picture and sits at the local origin, so the middle lies (0.5
    // - pivot) sizes away. A 2 by 4 picture with pivot (0.5, 0) gets its centre at (0, 2).
    center = {(0.5f - r->sprite->pivot.x) * size.x, (0.5f - r->sprite->pivot.y) * size.y};
    return true;
}
}  // namespace

// Repeated calls are harmless because the registry is keyed by type name, so registering again
// overwrites the same entry. The registry stores the address of each type, which StaticType keeps
// in a function-local static.
void RegisterEngineComponents() {
    BoxCollider2D::SetFitter(FitBoxToSprite);
    ComponentRegistry::Register(Camera::StaticType());
    ComponentRegistry::Register(Canvas::StaticType());
    ComponentRegistry::Register(RectTransform::StaticType());
    ComponentRegistry::Register(Image::StaticType());
    ComponentRegistry::Register(Text::StaticType());
    ComponentRegistry::Register(Button::StaticType());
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
