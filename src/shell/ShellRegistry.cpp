// Component types and statics of the menu, loading and navigation, settings, adverts, photos and the rating prompt.
#include "FamilyRegistry.h"

#include "platform/io/StateDump.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Fields.h"
#include "shell/AdsCallingScript.h"
#include "shell/AdsConsent.h"
#include "shell/BackButtonScript.h"
#include "shell/ConcentAndPolicy.h"
#include "shell/DoorScripts.h"
#include "shell/ExternalLinks.h"
#include "shell/GrownUpGate.h"
#include "shell/LoadNextScene.h"
#include "shell/Loading.h"
#include "shell/MobAdsNetwork.h"
#include "shell/RateGame.h"
#include "shell/StarsPopup.h"
#include "shell/YesNoPopup.h"
#include "shell/ScreenRecorder.h"
#include "shell/SettingPopup.h"
#include "shell/ShellRules.h"
#include "shell/_1MainMenu.h"

namespace game {

using engine::ComponentRegistry;

namespace {

void RegisterShellStatics() {
    engine::Engine::RegisterStaticReset([] {
        _1MainMenu::ResetStatics();
        Loading::ResetStatics();
        SettingPopup::ResetStatics();
        MobAdsNetwork::ResetStatics();
        GrownUpGate::ResetStatics();
        ConcentAndPolicy::ResetStatics();
        RateGame::ResetForTests();
        ExternalLinks::ResetForTests();  // the application's allow-list goes with the reset
    });
    engine::StateDump::RegisterStatics("_1MainMenu", [] {
        return nlohmann::json{{"isPolicy", _1MainMenu::isPolicy}, {"GooglePackageLoc", _1MainMenu::googlePackageLoc()}};
    });
    engine::StateDump::RegisterStatics("Loading", [] {
        return nlohmann::json{{"SceneToLoad", Loading::SceneToLoad}, {"LoadingAd", Loading::LoadingAd}};
    });
    engine::StateDump::RegisterStatics("MobAdsNetwork", [] {
        MobAdsNetwork* m = MobAdsNetwork::instance.get();
        return nlohmann::json{{"instance", m != nullptr},
                              {"initialized", m && m->initialized},
                              {"banner", MobAdsNetwork::bannerView != nullptr},
                              {"interstitialReady", m && m->InterstitialReady()}};
    });
    ShellRules::Register();
}

}  // namespace

void RegisterShell() {
    static const bool statics = (RegisterShellStatics(), true);
    (void)statics;
    ComponentRegistry::Register(_1MainMenu::StaticType());
    ComponentRegistry::Register(Loading::StaticType());
    ComponentRegistry::Register(LoadNextScene::StaticType());
    ComponentRegistry::Register(DoorScripts::StaticType());
    ComponentRegistry::Register(BackButtonScript::StaticType());
    ComponentRegistry::Register(SettingPopup::StaticType());
    ComponentRegistry::Register(MobAdsNetwork::StaticType());
    ComponentRegistry::Register(AdsConsent::StaticType());
    ComponentRegistry::Register(ConcentAndPolicy::StaticType());
    ComponentRegistry::Register(AdsCallingScript::StaticType());
    ComponentRegistry::Register(ScreenRecorder::StaticType());
    ComponentRegistry::Register(GrownUpGate::StaticType());
    ComponentRegistry::Register(RateGame::StaticType());
    ComponentRegistry::Register(StarsPopup::StaticType());
    ComponentRegistry::Register(YesNoPopup::StaticType());
}

}  // namespace game
