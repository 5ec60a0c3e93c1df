// Component types and statics of lockers, curtains, washing machines, the lift, doors, switches, generators and effects.
#include "FamilyRegistry.h"

#include "platform/scene/Fields.h"
#include "props/BlinkEffect.h"
#include "props/CellDoorHandler.h"
#include "props/ContainerRules.h"
#include "props/ElevatorHandling.h"
#include "props/ForCarMovement.h"
#include "props/CurtainHandler.h"
#include "props/LockerObject.h"
#include "props/WashingMachine.h"
#include "props/BlinkEffect.h"
#include "props/CurtainHandler.h"
#include "props/DacingLights.h"
#include "props/ForSwitch.h"
#include "props/HingeMachinesObjects.h"
#include "props/LockerObject.h"
#include "props/ObjectGenerator.h"
#include "props/PropRules.h"
#include "props/StateChangerObject.h"
#include "props/SwitcherObject.h"
#include "props/VendingMachine.h"
#include "props/WashingMachine.h"

namespace game {

using engine::ComponentRegistry;

// Registers the fourteen prop component types first, then the scene rules that examine them. The
// seven rules of RegisterPropRules cover six of these types: SwitcherObject has two, while
// StateChangerObject, ForSwitch, ObjectGenerator, VendingMachine and DacingLights have one each. A
// rule added for another prop therefore belongs with a type listed here.
void RegisterProps() {
    ComponentRegistry::Register(LockerObject::StaticType());
    ComponentRegistry::Register(CurtainHandler::StaticType());
    ComponentRegistry::Register(WashingMachine::StaticType());
    ComponentRegistry::Register(SwitcherObject::StaticType());
    ComponentRegistry::Register(StateChangerObject::StaticType());
    ComponentRegistry::Register(ForSwitch::StaticType());
    ComponentRegistry::Register(ObjectGenerator::StaticType());
    ComponentRegistry::Register(VendingMachine::StaticType());
    ComponentRegistry::Register(DacingLights::StaticType());
    ComponentRegistry::Register(BlinkEffect::StaticType());
    ComponentRegistry::Register(HingeMachinesObjects::StaticType());
    ComponentRegistry::Register(ElevatorHandling::StaticType());
    ComponentRegistry::Register(CellDoorHandler::StaticType());
    ComponentRegistry::Register(ForCarMovement::StaticType());
    // Container rules and prop rules are kept in separate functions, and both must be called for
    // the validator to know the full set. Neither call returns a result, so nothing here reports a
    // failure.
    RegisterContainerRules();
    RegisterPropRules();
}

}  // namespace game
