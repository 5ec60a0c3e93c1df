#include "GameRegistry.h"

#include "core/ActionHandler.h"
#include "core/BgSoundController.h"
#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "core/MainScript.h"
#include "core/SoundManager.h"
#include "core/SplashController.h"
#include "core/TouchController.h"
#include "items/characters/CharacterBarController.h"
#include "items/characters/CharacterManager.h"
#include "items/characters/CharacterRules.h"
#include "items/Interactable.h"
#include "items/PlacingObjectData.h"
#include "items/PlacingObjectDataEventHandler.h"
#include "platform/scene/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/io/StateDump.h"

namespace game {

using engine::ComponentRegistry;

namespace {

// Statics of the game's classes: reset between tests and shown in the state dump.
void RegisterStatics() {
    engine::Engine::RegisterStaticReset([] {
        GameManager::ResetForTests();
        MainScript::ResetStatics();
        CameraController::ResetStatics();
        SoundManager::ResetStatics();
        SplashController::ResetStatics();
        BgSoundController::ResetStatics();
        ItemMover::ResetStatics();
        TouchController::ResetStatics();
        CharacterBarController::ResetStatics();
    });
    engine::StateDump::RegisterStatics("GameManager", [] {
        GameManager& g = GameManager::Instance();
        return nlohmann::json{{"ForUI", g.ForUI}, {"ForMiniGame", g.ForMiniGame}, {"ForLift", g.ForLift},
                              {"HandlingInstrumentSounds", g.HandlingInstrumentSounds}, {"SelectedLevel", g.SelectedLevel}};
    });
    engine::StateDump::RegisterStatics("MainScript", [] {
        return nlohmann::json{{"maxHeightFromCenter", MainScript::maxHeightFromCenter}};
    });
    engine::StateDump::RegisterStatics("CameraController", [] {
        return nlohmann::json{{"stop", CameraController::stop}};
    });
    engine::StateDump::RegisterStatics("ItemMover", [] {
        engine::GameObject* held = ItemMover::selectedItem.get();
        const engine::Vector3& p = ItemMover::previousPosition;
        return nlohmann::json{{"selectedItem", held ? nlohmann::json(held->Path()) : nlohmann::json(nullptr)},
                              {"stop", ItemMover::stop},
                              {"previousPosition", {p.x, p.y, p.z}}};
    });
}

}  // namespace

void RegisterAllComponents() {
    engine::RegisterEngineComponents();
    static bool once = [] {
        RegisterStatics();
        return true;
    }();
    (void)once;
    ComponentRegistry::Register(MainScript::StaticType());
    ComponentRegistry::Register(CameraController::StaticType());
    ComponentRegistry::Register(SoundManager::StaticType());
    ComponentRegistry::Register(SplashController::StaticType());
    ComponentRegistry::Register(BgSoundController::StaticType());
    ComponentRegistry::Register(ItemMover::StaticType());
    ComponentRegistry::Register(TouchController::StaticType());
    ComponentRegistry::Register(ActionHandler::StaticType());
    ComponentRegistry::Register(Interactable::StaticType());
    ComponentRegistry::Register(PlacingObjectData::StaticType());
    ComponentRegistry::Register(PlacingObjectDataEventHandler::StaticType());
    ComponentRegistry::Register(CharacterManager::StaticType());
    ComponentRegistry::Register(CharacterBarController::StaticType());
    RegisterCharacterRules();
}

}  // namespace game
