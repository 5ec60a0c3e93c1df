// Component types and statics of the mini-games and their shared frame.
#include "FamilyRegistry.h"

#include "minigames/HoldButton.h"
#include "minigames/MiniGameRules.h"
#include "minigames/baking/BakingMiniGame.h"
#include "minigames/baking/ToStartBakeMiniGame.h"
#include "minigames/laundry/Clothes.h"
#include "minigames/laundry/ClothesMiniGame.h"
#include "minigames/laundry/ToStartWashingMiniGame.h"
#include "minigames/wiring/BlockType.h"
#include "minigames/wiring/ServerMiniGame.h"
#include "platform/scene/Fields.h"

namespace game {

using engine::ComponentRegistry;

void RegisterMinigames() {
    ComponentRegistry::Register(HoldButton::StaticType());
    ComponentRegistry::Register(BlockType::StaticType());
    ComponentRegistry::Register(ServerMiniGame::StaticType());
    ComponentRegistry::Register(BakingMiniGame::StaticType());
    ComponentRegistry::Register(ToStartBakeMiniGame::StaticType());
    ComponentRegistry::Register(Clothes::StaticType());
    ComponentRegistry::Register(ClothesMiniGame::StaticType());
    ComponentRegistry::Register(ToStartWashingMiniGame::StaticType());
    RegisterMiniGameRules();
}

}  // namespace game
