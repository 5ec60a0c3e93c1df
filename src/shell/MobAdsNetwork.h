// MobAdsNetwork: the advert manager, one for the whole run (it survives scene
// loads; a second one removes itself). It wraps the advertising service
// (engine::AdsSdk::Current(), the local stand-in network on every build).
//
// Nothing at all is asked of the service before the privacy notice was
// accepted (stored "PolicyOff" = 100) and InitializeAds was called: until the
// service reports it is ready, the banner calls only record what is wanted.
// Offline, initialization retries every 5 s of real time (one retry pending
// at most). Once ready it loads the banner, the first interstitial and a
// rewarded advert; interstitials rotate through InterstitialIds.
//
// Every request carries the keyword "game"; unless the stored "ConsentSet" is
// 1 it also asks for non-personalised, child-directed adverts ("npa" = "1",
// "tag_for_child_directed_treatment" = "1").
//
// The callbacks of a rewarded advert belong to the caller that asked: they
// are dropped if that caller is gone, and cleared once one of them ran or the
// advert closed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/services/AdsSdk.h"
#include "shell/BannerStatus.h"

namespace game {

class MobAdsNetwork : public engine::Component {
    ENGINE_COMPONENT(MobAdsNetwork)
public:
    BannerStatus statusOfBanner = BannerStatus::Show;
    std::string BannerID = engine::AdsSdk::kTestBannerId;
    std::string RewardedVideoId = engine::AdsSdk::kTestRewardedId;
    std::string PackageName;
    std::vector<std::string> InterstitialIds{engine::AdsSdk::kTestInterstitialId};
    int interstitialCounter = -1;
    static inline std::shared_ptr<engine::BannerView> bannerView;
    static inline std::shared_ptr<engine::InterstitialAd> interstitial;
    static inline std::shared_ptr<engine::RewardedAd> rewardedAd;
    bool initialized = false;
    bool initializedCalled = false;  // a delayed retry of initialization is pending
    bool bannerUsed = true;
    bool intersitialUsed = true;
    bool rewardedAdUsed = true;
    static inline engine::Ref<MobAdsNetwork> instance;
    std::function<void()> successAction, failAction;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(statusOfBanner)
            .FIELD(BannerID)
            .FIELD(RewardedVideoId)
            .FIELD(PackageName)
            .FIELD(InterstitialIds)
            .FIELD(bannerUsed)
            .FIELD(intersitialUsed)
            .FIELD(rewardedAdUsed);
        b.Method("InitializeAds", &T::InitializeAds)
            .Method("showBanner", &T::showBanner)
            .Method("HideBanner", &T::HideBanner)
            .Method("ShowInterstitial", &T::ShowInterstitial)
            .Method("RateUs", &T::RateUs);
        b.ResetStatic(&T::bannerView).ResetStatic(&T::interstitial).ResetStatic(&T::rewardedAd).ResetStatic(&T::instance);
        b.StaticValue("instance", [] { return T::instance.get() != nullptr; })
            .StaticValue("initialized", [] { return T::instance.get() && T::instance.get()->initialized; })
            .StaticValue("banner", [] { return T::bannerView != nullptr; })
            .StaticValue("interstitialReady", [] { return T::instance.get() && T::instance.get()->InterstitialReady(); });
    }

    void Awake() override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

    void InitializeAds();
    void showBanner();
    void HideBanner();
    void ShowInterstitial();
    // success: a reward was earned; fail: no advert was shown. owner: the
    // caller; its callbacks are dropped once it is destroyed (null: no owner).
    void ShowRewardedAd(const engine::Object* owner, std::function<void()> Success, std::function<void()> Fail);
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
        ShowRewardedAd(nullptr, std::move(Success), std::move(Fail));
    }
    // The store page of the game, through the grown-up gate.
    void RateUs();

    void loadBanner();
    void LoadInterstitial();
    void LoadInterstitial(int id);
    void CreateAndLoadRewardedAd();
    static engine::AdRequest CreateAdRequest();

    // An interstitial is loaded and would show now.
    bool InterstitialReady() const;

private:
    engine::Sequence RetryInitialize();
    void OnInitialized();
    void RemoveRewardedEvents();
    void ClearRewardCallbacks();
    bool CallerAlive() const;
    bool initializing_ = false;
    bool rewardHasOwner_ = false;
    engine::Ref<engine::Object> rewardOwner_;
};

}  // namespace game
