// Component types and statics of the item base, placing areas, characters and their bar, garments and threads.
#include "FamilyRegistry.h"

#include "items/Interactable.h"
#include "items/PlacingObjectData.h"
#include "items/PlacingObjectDataEventHandler.h"
#include "items/TouchTargetRules.h"
#include "items/characters/BarButtonArrow.h"
#include "items/characters/CharacterBarController.h"
#include "items/characters/CharacterManager.h"
#include "items/characters/CharacterRules.h"
#include "items/clothing/AttacherObjects.h"
#include "items/clothing/ClothAttacherObjects.h"
#include "items/clothing/ClothingRules.h"
#include "items/clothing/LineDraw.h"
#include "items/clothing/ThreadHandler.h"
#include "items/clothing/ThreadRenderer.h"
#include "items/held/ExerciseRod.h"
#include "items/held/ForHandItemTapped.h"
#include "items/held/ForSettingCharaterHands.h"
#include "items/held/ForSettingClothesInCenter.h"
#include "items/held/HandlingTwoItems.h"
#include "items/held/InteractableCalls.h"
#include "items/watchers/ForBPMachine.h"
#include "items/watchers/ForHandlingLockerOnReset.h"
#include "items/watchers/ForMetalDetector.h"
#include "items/watchers/HandlingSoundsOfInstruments.h"
#include "items/watchers/InteractableEventHandler.h"
#include "items/watchers/JumperAnimation.h"
#include "items/watchers/WatcherRules.h"
#include "platform/scene/Engine.h"
#include "items/clothing/AttacherObjects.h"
#include "items/clothing/ClothAttacherObjects.h"
#include "items/clothing/ClothingRules.h"
#include "items/clothing/LineDraw.h"
#include "items/clothing/ThreadHandler.h"
#include "items/clothing/ThreadRenderer.h"

namespace game {

using engine::ComponentRegistry;

// Hands the type object of each component in this family to the engine's ComponentRegistry, one
// call per class, and then lets four functions add their rules. Classes that build on Interactable
// have a line of their own beside the base, so a new component here needs its own line too.
void RegisterItems() {
    ComponentRegistry::Register(Interactable::StaticType());
    // Areas and items meet at run time: a drop searches for the area through its collider, and the
    // area looks up Interactable and CharacterManager on its parent's object with GetComponent.
    ComponentRegistry::Register(PlacingObjectData::StaticType());
    // Works by polling the first child of its own object each frame; it does not subscribe to
    // OnObjectPlaced, so it needs no PlacingObjectData beside it.
    ComponentRegistry::Register(PlacingObjectDataEventHandler::StaticType());
    ComponentRegistry::Register(CharacterManager::StaticType());
    ComponentRegistry::Register(CharacterBarController::StaticType());
    ComponentRegistry::Register(ClothAttacherObjects::StaticType());
    ComponentRegistry::Register(AttacherObjects::StaticType());
    ComponentRegistry::Register(ThreadRenderer::StaticType());
    ComponentRegistry::Register(ThreadHandler::StaticType());
    ComponentRegistry::Register(LineDraw::StaticType());
    ComponentRegistry::Register(BarButtonArrow::StaticType());
    ComponentRegistry::Register(ExerciseRod::StaticType());
    ComponentRegistry::Register(HandlingTwoItems::StaticType());
    // The touch target rule searches scenes for this type as well as for Interactable, and
    // measures it with no reach beyond its collider.
    ComponentRegistry::Register(ForHandItemTapped::StaticType());
    ComponentRegistry::Register(InteractableCalls::StaticType());
    ComponentRegistry::Register(ForSettingCharaterHands::StaticType());
    ComponentRegistry::Register(ForSettingClothesInCenter::StaticType());
    ComponentRegistry::Register(InteractableEventHandler::StaticType());
    ComponentRegistry::Register(JumperAnimation::StaticType());
    ComponentRegistry::Register(HandlingSoundsOfInstruments::StaticType());
    ComponentRegistry::Register(ForBPMachine::StaticType());
    ComponentRegistry::Register(ForMetalDetector::StaticType());
    ComponentRegistry::Register(ForHandlingLockerOnReset::StaticType());
    // The rule functions take no arguments and come after the whole list of types.
    RegisterCharacterRules();
    RegisterClothingRules();
    RegisterWatcherRules();
    // Adds a scene check under the name "touch targets"; it reports warnings and changes nothing
    // in the scene.
    RegisterTouchTargetRules();
}

}  // namespace game
