// Component types and statics of lockers, curtains, washing machines, the lift, doors, switches, generators and effects.
#include "FamilyRegistry.h"

#include "platform/scene/Fields.h"

namespace game {

void RegisterProps() {
}

}  // namespace game
