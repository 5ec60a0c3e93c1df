/*
 * Runs the timed pass between two scenes. LoadingScene leaves the target and the advert flag in
 * statics, which outlive the scene change, and Start reads the flag and schedules the two later
 * steps.
 */
#include "shell/Loading.h"

#include "core/GameManager.h"
#include "platform/anim/Tween.h"
#include "shell/MobAdsNetwork.h"
#include "shell/SceneExit.h"
#include "shell/SettingPopup.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(Loading)

void Loading::LoadingScene(int sceneNumber) {
    SceneToLoad = sceneNumber;
    SceneExit::LoadNow("Loading");
    LoadingAd = true;
}

void Loading::Start() {
    SettingPopup::ApplyStoredVolumes();
    if (Animator* a = Character.get(); a && CharacterSitiing) a->Play(CharacterSitiing->name);
    MobAdsNetwork* ads = MobAdsNetwork::instance.get();
    if (ads) ads->showBanner();
    const bool advertFollows = LoadingAd && ads && ads->InterstitialReady();
    if (GameObject* t = LoadingAdText.get()) t->SetActive(advertFollows);
    if (GameObject* t = LoadingText.get()) t->SetActive(!advertFollows);
    // The strings are the method names registered in Describe, so a rename must change both.
    Invoke("showAds", 2);
    Invoke("LoadNextScene", 4);
}

void Loading::showAds() {
    if (!LoadingAd) return;
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->ShowInterstitial();
}

void Loading::LoadNextScene() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->HideBanner();
    Tween::KillAll();
    // DoorScripts ignores touches while ForUI is set, so the next room must start with it down.
    GameManager::Instance().ForUI = false;
    SceneExit::LoadNow(SceneToLoad);
}

}  // namespace game
