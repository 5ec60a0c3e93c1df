// Component types and statics of the mini-games and their shared frame.
#include "FamilyRegistry.h"

#include "platform/scene/Fields.h"

namespace game {

void RegisterMinigames() {
}

}  // namespace game
