/*
 * Runs one advert service across scenes: a banner, rotating interstitials and rewarded videos.
 * InitializeAds is the way in; once the SDK calls back, OnInitialized loads the formats that are
 * switched on, and the loaders do nothing before that. Each format keeps one current ad object,
 * which a new load replaces. Interstitials and rewarded ads load their successor when closed, and
 * the callbacks of a rewarded show wait in members until an outcome arrives.
 */
#include "shell/MobAdsNetwork.h"

#include "platform/base/Log.h"
#include "platform/io/StoredSettings.h"
#include "platform/services/Application.h"
#include "shell/ExternalLinks.h"
#include "shell/GrownUpGate.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(MobAdsNetwork)

namespace {
// InitializeAds goes on only when "PolicyOff" holds exactly this number; a key not yet stored
// reads as 0 and keeps adverts off.
constexpr int kPolicyAccepted = 100;

bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }
void Info(const std::string& text) { Log::Info(text); }
}  // namespace

void MobAdsNetwork::Awake() {
    // A scene that brings a second copy loses it here, and the first goes on with its loaded ads.
    // Nothing of this object may be used after the destroy, hence the return.
    if (MobAdsNetwork* kept = instance.get(); kept && kept != this) {
        GameObject::DestroyImmediate(&gameObject());
        return;
    }
    instance = this;
    GameObject::DontDestroyOnLoad(&gameObject());
}

void MobAdsNetwork::Start() {
    if (initialized) return;
    if (PackageName.empty()) Log::Error("Enter a valid package name in inspector view!");
    else Info("Package Name IS :" + PackageName);
}

void MobAdsNetwork::InitializeAds() {
    if (initialized || initializing_) return;
    // Adverts wait for the grown-up who accepted the privacy notice.
    if (StoredSettings::GetInt("PolicyOff", 0) != kPolicyAccepted) return;
    AdsSdk* sdk = AdsSdk::Current();
    if (!sdk) return;
    if (!Online()) {
        // initializedCalled is true while a retry is waiting, so repeated calls offline leave just
        // one 5-second wait running.
        if (!initializedCalled) StartSequence(RetryInitialize());
        return;
    }
    // Consent goes to the SDK before Initialize, and only if a choice was stored. A missing key is
    // not passed on as a refusal here, though CreateAdRequest treats it like one.
    if (StoredSettings::HasKey("ConsentSet")) sdk->SetMediationConsent(StoredSettings::GetInt("ConsentSet") == 1);
    initializing_ = true;
    // The callback may come after this component is gone; the Ref then yields null, where a
    // captured this would dangle.
    Ref<MobAdsNetwork> self = this;
    sdk->Initialize([self] {
        if (MobAdsNetwork* m = self.get()) m->OnInitialized();
    });
    sdk->SetiOSAppPauseOnBackground(true);
}

Sequence MobAdsNetwork::RetryInitialize() {
    initializedCalled = true;
    co_await WaitReal(5);
    initializedCalled = false;
    InitializeAds();
}

void MobAdsNetwork::OnInitialized() {
    initializing_ = false;
    // Must be set before the loads below, since each returns at once while it is false.
    initialized = true;
    if (intersitialUsed) LoadInterstitial(0);
    if (bannerUsed) loadBanner();
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    interstitialCounter = 0;
}

AdRequest MobAdsNetwork::CreateAdRequest() {
    AdRequest request;
    request.AddKeyword("game");
    // A stored 1 leaves the request with the keyword alone; 0 or no stored choice adds both
    // extras. The value is read for each request, so a changed choice counts from the next load.
    if (StoredSettings::GetInt("ConsentSet", 0) != 1) {
        request.AddExtra("npa", "1");
        request.AddExtra("tag_for_child_directed_treatment", "1");
    }
    return request;
}

// ---- banner ----

void MobAdsNetwork::loadBanner() {
    AdsSdk* sdk = AdsSdk::Current();
    if (!initialized || !sdk) return;
    if (bannerView) bannerView->Destroy();
    bannerView = sdk->CreateBanner(BannerID, AdSize::SmartBanner, AdPosition::Top);
    if (!bannerView) return;
    // The ad may arrive after the wish has changed, so statusOfBanner, set by the last showBanner
    // or HideBanner, decides whether it is seen.
    bannerView->OnAdLoaded.Add(this, [this] {
        Info("HandleAdLoaded event received");
        if (statusOfBanner == BannerStatus::Show) showBanner();
        else HideBanner();
    });
    bannerView->OnAdFailedToLoad.Add(this, [](const std::string& m) {
        Info("HandleFailedToReceiveAd event received with message: " + m);
    });
    bannerView->OnAdOpening.Add(this, [] { Info("HandleAdOpened event received"); });
    bannerView->OnAdClosed.Add(this, [] { Info("HandleAdClosed event received"); });
    bannerView->OnAdLeavingApplication.Add(this, [] { Info("HandleAdLeftApplication event received"); });
    bannerView->Load(CreateAdRequest());
}

void MobAdsNetwork::showBanner() {
    statusOfBanner = BannerStatus::Show;
    if (!initialized) return;  // recorded; the banner loads once the service is ready
    if (!bannerView) loadBanner();
    else bannerView->Show();
}

void MobAdsNetwork::HideBanner() {
    statusOfBanner = BannerStatus::Hide;
    if (initialized && bannerView) bannerView->Hide();
}

// ---- interstitials ----

void MobAdsNetwork::LoadInterstitial() {
    if (InterstitialIds.empty()) return;  // nothing to rotate through (the validator reports it)
    // With three ids the counter goes 0, 1, 2 and then, as 3 reaches the size, back to 0.
    interstitialCounter += 1;
    if (interstitialCounter >= static_cast<int>(InterstitialIds.size()) || interstitialCounter < 0) interstitialCounter = 0;
    LoadInterstitial(interstitialCounter);
}

void MobAdsNetwork::LoadInterstitial(int id) {
    AdsSdk* sdk = AdsSdk::Current();
    if (!initialized || !sdk || InterstitialIds.empty()) return;
    // The call without an index picks a valid one, so the two overloads can't call each other
    // endlessly.
    if (id < 0 || id >= static_cast<int>(InterstitialIds.size())) {
        LoadInterstitial();
        return;
    }
    if (interstitial) interstitial->Destroy();
    interstitial = sdk->CreateInterstitial(InterstitialIds[static_cast<size_t>(id)]);
    if (!interstitial) return;
    // The handlers are stored in the ad itself; a shared_ptr in them would make the ad keep itself
    // alive.
    std::weak_ptr<InterstitialAd> weak = interstitial;
    auto unsubscribe = [this, weak] {
        if (auto ad = weak.lock()) {
            ad->OnAdLoaded.RemoveAll(this);
            ad->OnAdFailedToLoad.RemoveAll(this);
            ad->OnAdOpening.RemoveAll(this);
            ad->OnAdClosed.RemoveAll(this);
            ad->OnAdLeavingApplication.RemoveAll(this);
        }
    };
    interstitial->OnAdLoaded.Add(this, [] { Info("HandleInterstitialLoaded event received"); });
    interstitial->OnAdFailedToLoad.Add(this, [unsubscribe](const std::string& m) {
        Info("HandleInterstitialFailedToLoad event received with message: " + m);
        unsubscribe();
    });
    interstitial->OnAdOpening.Add(this, [] { Info("HandleInterstitialOpened event received"); });
    interstitial->OnAdClosed.Add(this, [this, unsubscribe] {
        Info("HandleInterstitialClosed event received");
        // Comes before the reload, which destroys this ad and puts the next in its place.
        unsubscribe();
        LoadInterstitial();
    });
    interstitial->OnAdLeavingApplication.Add(this, [] { Info("HandleInterstitialLeftApplication event received"); });
    interstitial->Load(CreateAdRequest());
}

bool MobAdsNetwork::InterstitialReady() const { return interstitial && interstitial->IsLoaded(); }

void MobAdsNetwork::ShowInterstitial() {
    if (InterstitialReady()) {
        interstitial->Show();
        return;
    }
    // Nothing shows in this case: the load's arrival is only logged, so an advert can't pop up
    // long after it was asked for.
    if (Online() && initialized) LoadInterstitial();
}

// ---- rewarded ----

void MobAdsNetwork::RemoveRewardedEvents() {
    if (!rewardedAd) return;
    rewardedAd->OnAdLoaded.RemoveAll(this);
    rewardedAd->OnAdFailedToLoad.RemoveAll(this);
    rewardedAd->OnAdOpening.RemoveAll(this);
    rewardedAd->OnAdFailedToShow.RemoveAll(this);
    rewardedAd->OnUserEarnedReward.RemoveAll(this);
    rewardedAd->OnAdClosed.RemoveAll(this);
}

void MobAdsNetwork::ClearRewardCallbacks() {
    successAction = nullptr;
    failAction = nullptr;
    rewardOwner_ = nullptr;
    rewardHasOwner_ = false;
}

// rewardHasOwner_ tells a call made without an owner, which counts as alive, from one whose owner
// has since been destroyed and whose Ref is now null.
bool MobAdsNetwork::CallerAlive() const { return !rewardHasOwner_ || rewardOwner_; }

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    AdsSdk* sdk = AdsSdk::Current();
    if (!initialized || !sdk) return;
    RemoveRewardedEvents();
    rewardedAd = sdk->CreateRewarded(RewardedVideoId);
    if (!rewardedAd) return;
    rewardedAd->OnAdLoaded.Add(this, [] { Info("RewardedAdLoaded event received"); });
    rewardedAd->OnAdFailedToLoad.Add(this, [this](const std::string& m) {
        RemoveRewardedEvents();
        Info("RewardedAdFailedToLoad event received with message: " + m);
    });
    rewardedAd->OnAdOpening.Add(this, [] { Info("RewardedAdOpening event received"); });
    rewardedAd->OnAdFailedToShow.Add(this, [this](const std::string& m) {
        RemoveRewardedEvents();
        // Taken into a local because ClearRewardCallbacks empties the members; with the owner
        // gone, nothing is called.
        std::function<void()> fail = CallerAlive() ? std::move(failAction) : nullptr;
        ClearRewardCallbacks();
        if (fail) fail();
        CreateAndLoadRewardedAd();
        Info("RewardedAdFailedToShow event received with message: " + m);
    });
    rewardedAd->OnUserEarnedReward.Add(this, [this](const AdReward&) {
        std::function<void()> success = CallerAlive() ? std::move(successAction) : nullptr;
        ClearRewardCallbacks();
        if (success) success();
    });
    // An ad closed before the reward was earned ends here with both callbacks dropped, so neither
    // Success nor Fail runs.
    rewardedAd->OnAdClosed.Add(this, [this] {
        RemoveRewardedEvents();
        ClearRewardCallbacks();
        CreateAndLoadRewardedAd();
        Info("RewardedAdClosed event received");
    });
    rewardedAd->Load(CreateAdRequest());
}

void MobAdsNetwork::ShowRewardedAd(const Object* owner, std::function<void()> Success, std::function<void()> Fail) {
    successAction = std::move(Success);
    failAction = std::move(Fail);
    rewardHasOwner_ = owner != nullptr;
    rewardOwner_ = const_cast<Object*>(owner);
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return;
    }
    const bool existed = rewardedAd != nullptr;
    if (Online() && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
    // Fail runs within this call; the load started above serves a later request, not this one.
    std::function<void()> fail = std::move(failAction);
    ClearRewardCallbacks();
    if (fail) fail();
    if (existed) Info("Rewarded ad is not ready yet");
}

// A bad package name makes StoreLink return an empty string, which RequestLink turns down without
// opening the gate.
void MobAdsNetwork::RateUs() { GrownUpGate::RequestLink(ExternalLinks::StoreLink(PackageName)); }

}  // namespace game
