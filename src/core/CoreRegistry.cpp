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

// Statics: reset between tests and shown in the state dump.
void RegisterCoreStatics() {
    engine::Engine::RegisterStaticReset([] {
        GameManager::ResetForTests();
        MainScript::ResetStatics();
        CameraController::ResetStatics();
        SoundManager::ResetStatics();
        SplashController::ResetStatics();
        BgSoundController::ResetStatics();
        ItemMover::ResetStatics();
        TouchController::ResetStatics();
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
