#include "platform/EngineComponents.h"

#include "platform/Camera.h"
#include "platform/Fields.h"
#include "platform/SpriteRenderer.h"
#include "platform/SpriteSkin.h"

namespace engine {

void RegisterEngineComponents() {
    ComponentRegistry::Register(Camera::StaticType());
    ComponentRegistry::Register(SpriteRenderer::StaticType());
    ComponentRegistry::Register(SpriteSkin::StaticType());
    // Each service adds its component types here.
}

}  // namespace engine
