// Component types and statics of the item base, placing areas, characters and their bar.
#include "FamilyRegistry.h"

#include "items/Interactable.h"
#include "items/PlacingObjectData.h"
#include "items/PlacingObjectDataEventHandler.h"
#include "items/TouchTargetRules.h"
#include "items/characters/BarButtonArrow.h"
#include "items/characters/CharacterBarController.h"
#include "items/characters/CharacterManager.h"
#include "items/characters/CharacterRules.h"
#include "platform/scene/Engine.h"

namespace game {

using engine::ComponentRegistry;

void RegisterItems() {
    static const bool statics = [] {
        engine::Engine::RegisterStaticReset([] { CharacterBarController::ResetStatics(); });
        return true;
    }();
    (void)statics;
    ComponentRegistry::Register(Interactable::StaticType());
    ComponentRegistry::Register(PlacingObjectData::StaticType());
    ComponentRegistry::Register(PlacingObjectDataEventHandler::StaticType());
    ComponentRegistry::Register(CharacterManager::StaticType());
    ComponentRegistry::Register(CharacterBarController::StaticType());
    ComponentRegistry::Register(BarButtonArrow::StaticType());
    RegisterCharacterRules();
    RegisterTouchTargetRules();
}

}  // namespace game
