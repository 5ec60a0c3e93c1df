#include "platform/EngineComponents.h"

#include "platform/Fields.h"

namespace engine {

void RegisterEngineComponents() {
    // Each service adds its component types here.
}

}  // namespace engine
