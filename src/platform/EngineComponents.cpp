#include "platform/EngineComponents.h"

#include "platform/Camera.h"
#include "platform/Fields.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/SpriteSkin.h"

namespace engine {

void RegisterEngineComponents() {
    ComponentRegistry::Register(Camera::StaticType());
    ComponentRegistry::Register(SpriteRenderer::StaticType());
    ComponentRegistry::Register(SpriteSkin::StaticType());
    ComponentRegistry::Register(LineRenderer::StaticType());
    ComponentRegistry::Register(ParticleSystem::StaticType());
    // Each service adds its component types here.
}

}  // namespace engine
