#include "platform/EngineComponents.h"

#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Fields.h"
#include "platform/IkChain.h"
#include "platform/SpringBone.h"

namespace engine {

void RegisterEngineComponents() {
    ComponentRegistry::Register(Camera::StaticType());
    ComponentRegistry::Register(Animator::StaticType());
    ComponentRegistry::Register(IkChain::StaticType());
    ComponentRegistry::Register(SpringBone::StaticType());
    // Each service adds its component types here.
}

}  // namespace engine
