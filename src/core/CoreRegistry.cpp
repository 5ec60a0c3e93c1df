// Component types and statics of the scene root, drag controller, camera, sounds and transition overlay.
#include <nlohmann/json.hpp>

#include "FamilyRegistry.h"

#include "core/ActionHandler.h"
#include "core/BgSoundController.h"
#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "core/MainScript.h"
#include "core/SoundManager.h"
#include "core/SplashController.h"
#include "core/TouchController.h"
#include "platform/io/StateDump.h"
#include "platform/scene/Engine.h"

namespace game {

using engine::ComponentRegistry;

namespace {

// The statics that are no component's: the game state. Those of the components
// are declared in their tables (reset between tests, dumped).
void RegisterCoreStatics() {
    engine::Engine::RegisterStaticReset([] { GameManager::ResetForTests(); });
    engine::StateDump::RegisterStatics("GameManager", [] {
        GameManager& g = GameManager::Instance();
        return nlohmann::json{{"ForUI", g.ForUI}, {"ForMiniGame", g.ForMiniGame}, {"ForLift", g.ForLift},
                              {"HandlingInstrumentSounds", g.HandlingInstrumentSounds}, {"SelectedLevel", g.SelectedLevel}};
    });
}

}  // namespace

void RegisterCore() {
    static const bool statics = (RegisterCoreStatics(), true);
    (void)statics;
    ComponentRegistry::Register(MainScript::StaticType());
    ComponentRegistry::Register(CameraController::StaticType());
    ComponentRegistry::Register(SoundManager::StaticType());
    ComponentRegistry::Register(SplashController::StaticType());
    ComponentRegistry::Register(BgSoundController::StaticType());
    ComponentRegistry::Register(ItemMover::StaticType());
    ComponentRegistry::Register(TouchController::StaticType());
    ComponentRegistry::Register(ActionHandler::StaticType());
}

}  // namespace game
