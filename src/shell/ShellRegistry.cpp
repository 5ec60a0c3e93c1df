// Component types and validation rules of the menu, loading and navigation,
// settings, adverts, photos and the rating prompt. Their statics are declared
// in their own tables (reset between tests, dumped).
#include "FamilyRegistry.h"

#include "platform/scene/Fields.h"
#include "shell/AdsCallingScript.h"
#include "shell/AdsConsent.h"
#include "shell/BackButtonScript.h"
#include "shell/ConcentAndPolicy.h"
#include "shell/DoorScripts.h"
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

void RegisterShell() {
    static const bool rules = (ShellRules::Register(), true);  // validation rules, once
    (void)rules;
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
