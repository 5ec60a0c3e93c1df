/*
 * Passes the panel's calls on to MobAdsNetwork, doing nothing there when no manager exists, and
 * shows the rewarded outcomes as two running counts.
 */
#include "shell/AdsCallingScript.h"

#include <string>

#include "shell/MobAdsNetwork.h"

namespace game {

ENGINE_DEFINE_COMPONENT(AdsCallingScript)

namespace {
MobAdsNetwork* Ads() { return MobAdsNetwork::instance.get(); }
// Both labels are optional; the counters work without them.
void Write(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->text = s;
}
}  // namespace

void AdsCallingScript::InitializeAds() {
    if (MobAdsNetwork* a = Ads()) a->InitializeAds();
    Write(successCount, "0");
    Write(failCOunt, "0");
}

void AdsCallingScript::ShowIntersitial() {
    if (MobAdsNetwork* a = Ads()) a->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
    if (MobAdsNetwork* a = Ads()) a->showBanner();
}

void AdsCallingScript::HideBanner() {
    if (MobAdsNetwork* a = Ads()) a->HideBanner();
}

// The counts change in the callbacks, not here. Without a manager neither callback is registered,
// so the request counts as neither success nor failure.
void AdsCallingScript::ShowRewardedAd() {
    if (MobAdsNetwork* a = Ads())
        a->ShowRewardedAd(this, [this] { RewardSuccessfull(); }, [this] { RewardFailed(); });
}

void AdsCallingScript::RewardSuccessfull() {
    success += 1;
    Write(successCount, std::to_string(success));
}

void AdsCallingScript::RewardFailed() {
    fails += 1;
    Write(failCOunt, std::to_string(fails));
}

}  // namespace game
