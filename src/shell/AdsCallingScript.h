// AdsCallingScript: a test panel that drives the advert manager by hand and
// counts rewarded outcomes. Lives only in a test scene, never in the build.
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/UiText.h"

namespace game {

class AdsCallingScript : public engine::Component {
    ENGINE_COMPONENT(AdsCallingScript)
public:
    int success = 0;
    int fails = 0;
    engine::Ref<engine::Text> successCount;
    engine::Ref<engine::Text> failCOunt;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(success)
            .FIELD(fails)
            .FIELD(successCount)
            .FIELD(failCOunt);
        b.Method("InitializeAds", &T::InitializeAds)
            .Method("ShowIntersitial", &T::ShowIntersitial)
            .Method("ShowBanner", &T::ShowBanner)
            .Method("HideBanner", &T::HideBanner)
            .Method("ShowRewardedAd", &T::ShowRewardedAd);
    }
    bool WantsUpdate() const override { return false; }
    void InitializeAds();
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();
};

}  // namespace game
