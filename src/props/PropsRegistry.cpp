// Component types and statics of lockers, curtains, washing machines, the lift, doors, switches, generators and effects.
#include "FamilyRegistry.h"

#include "platform/scene/Fields.h"
#include "props/ContainerRules.h"
#include "props/CurtainHandler.h"
#include "props/LockerObject.h"
#include "props/WashingMachine.h"

namespace game {

using engine::ComponentRegistry;

void RegisterProps() {
    ComponentRegistry::Register(LockerObject::StaticType());
    ComponentRegistry::Register(CurtainHandler::StaticType());
    ComponentRegistry::Register(WashingMachine::StaticType());
    RegisterContainerRules();
}

}  // namespace game
