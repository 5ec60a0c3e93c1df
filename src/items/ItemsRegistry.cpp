// Component types and statics of the item base, placing areas, characters and their bar, garments and threads.
#include "FamilyRegistry.h"

#include "items/Interactable.h"
#include "items/PlacingObjectData.h"
#include "items/PlacingObjectDataEventHandler.h"
#include "items/characters/CharacterBarController.h"
#include "items/characters/CharacterManager.h"
#include "items/characters/CharacterRules.h"
#include "items/clothing/AttacherObjects.h"
#include "items/clothing/ClothAttacherObjects.h"
#include "items/clothing/ClothingRules.h"
#include "items/clothing/LineDraw.h"
#include "items/clothing/ThreadHandler.h"
#include "items/clothing/ThreadRenderer.h"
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
    ComponentRegistry::Register(ClothAttacherObjects::StaticType());
    ComponentRegistry::Register(AttacherObjects::StaticType());
    ComponentRegistry::Register(ThreadRenderer::StaticType());
    ComponentRegistry::Register(ThreadHandler::StaticType());
    ComponentRegistry::Register(LineDraw::StaticType());
    RegisterCharacterRules();
    RegisterClothingRules();
}

}  // namespace game
