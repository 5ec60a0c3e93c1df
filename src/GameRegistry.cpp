#include "GameRegistry.h"

#include "FamilyRegistry.h"
#include "platform/EngineComponents.h"

namespace game {

void RegisterAllComponents() {
    engine::RegisterEngineComponents();
    // Each family registers its types, and its statics (a reset between tests, the dump) once.
    RegisterCore();
    RegisterItems();
    RegisterProps();
    RegisterMinigames();
    RegisterShell();
}

}  // namespace game
