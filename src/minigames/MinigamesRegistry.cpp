// Component types of the mini-games and their shared frame (their statics are in their tables).
#include "FamilyRegistry.h"

#include "minigames/MiniGameRules.h"
#include "minigames/baking/BakingMiniGame.h"
#include "minigames/baking/ToStartBakeMiniGame.h"
#include "minigames/laundry/Clothes.h"
#include "minigames/laundry/ClothesMiniGame.h"
#include "minigames/laundry/ToStartWashingMiniGame.h"
#include "minigames/maze/ForMiniGameCharacter.h"
#include "minigames/maze/PuzzelMiniGame.h"
#include "minigames/maze/ToStartMazeGame.h"
#include "minigames/tools/ToStartToolMiniGame.h"
#include "minigames/tools/ToolDragging.h"
#include "minigames/tools/ToolDragingMiniGame.h"
#include "minigames/wiring/BlockType.h"
#include "minigames/wiring/ServerMiniGame.h"
#include "platform/scene/Fields.h"

namespace game {

using engine::ComponentRegistry;

// Each type is handed over by its own StaticType(). A launcher and its game are separate
// components, so registering one does not bring in the other, and a new mini-game needs a line for
// each of its component types. MiniGameFrame is absent because it is only the base the controllers
// derive from.
void RegisterMinigames() {
    ComponentRegistry::Register(BlockType::StaticType());
    ComponentRegistry::Register(ServerMiniGame::StaticType());
    ComponentRegistry::Register(BakingMiniGame::StaticType());
    ComponentRegistry::Register(ToStartBakeMiniGame::StaticType());
    ComponentRegistry::Register(Clothes::StaticType());
    ComponentRegistry::Register(ClothesMiniGame::StaticType());
    ComponentRegistry::Register(ToStartWashingMiniGame::StaticType());
    ComponentRegistry::Register(PuzzelMiniGame::StaticType());
    ComponentRegistry::Register(ForMiniGameCharacter::StaticType());
    ComponentRegistry::Register(ToStartMazeGame::StaticType());
    ComponentRegistry::Register(ToolDragingMiniGame::StaticType());
    ComponentRegistry::Register(ToolDragging::StaticType());
    ComponentRegistry::Register(ToStartToolMiniGame::StaticType());
    // The scene rules go in with the types they examine, so a caller of this function needs no
    // second call. The rules only inspect components; they register none.
    RegisterMiniGameRules();
}

}  // namespace game
