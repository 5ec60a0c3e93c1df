// Component types and statics of the menu, loading and navigation, settings, adverts, photos and the rating prompt.
#include "FamilyRegistry.h"

#include "platform/scene/Fields.h"

namespace game {

void RegisterShell() {
}

}  // namespace game
