#include "platform/EngineComponents.h"

#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Fields.h"

namespace engine {

void RegisterEngineComponents() {
    ComponentRegistry::Register(Camera::StaticType());
    ComponentRegistry::Register(AudioSource::StaticType());
    // Each service adds its component types here.
}

}  // namespace engine
