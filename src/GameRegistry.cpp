#include "GameRegistry.h"

#include "platform/EngineComponents.h"

namespace game {

void RegisterAllComponents() {
    engine::RegisterEngineComponents();
    // The game's component types are added here as they are written.
}

}  // namespace game
