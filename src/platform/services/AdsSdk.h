// AdsSdk: the advertising service as the game's advert manager uses it.
//
// The manager initializes the service once, then creates a banner, an
// interstitial and a rewarded advert per ad unit, loads each with a request
// and shows it. Every object reports what happens to it through its events.
// Contract for every implementation:
//   - events are raised on the game thread during a frame, never inside the
//     call that caused them (a Load never raises OnAdLoaded before it returns);
//   - after Destroy an object raises no more events and shows nothing;
//   - an object dropped without Destroy is destroyed (its events stop).
// LocalAdNetwork is the stand-in used on the desktop and in tests.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Event.h"

namespace engine {

// What one load asks for.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;  // e.g. "npa" = "1": non-personalised adverts only

    AdRequest& AddKeyword(std::string keyword) {
        keywords.push_back(std::move(keyword));
        return *this;
    }
    AdRequest& AddExtra(std::string key, std::string value) {
        extras[std::move(key)] = std::move(value);
        return *this;
    }
};

enum class AdSize { Banner, SmartBanner };  // SmartBanner: the full screen width
enum class AdPosition { Top, Bottom };

struct AdReward {
    std::string type;
    double amount = 0;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void Load(const AdRequest& request) = 0;
    // A loaded banner is shown unless hidden; Show and Hide may come before the load ends.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;  // the service's message
    Event<> OnAdOpening;                          // the player tapped the banner
    Event<> OnAdClosed;                           // back from what the tap opened
    Event<> OnAdLeavingApplication;
};

// What interstitial and rewarded adverts share: a full-screen advert loaded, shown once, closed.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded advert full screen; an advert is shown once, then it must be loaded again.
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<const std::string&> OnAdFailedToShow;
};

class InterstitialAd : public FullScreenAd {
public:
    Event<> OnAdLeavingApplication;
};

class RewardedAd : public FullScreenAd {
public:
    Event<const AdReward&> OnUserEarnedReward;
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // Starts the service; onComplete runs (during a later frame) once it is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // iOS only: pause the game while an advert is shown.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    // The consent flag of the mediation adapter for the second advert network.
    virtual void SetMediationConsent(bool consent) = 0;

    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) = 0;

    // The service the game uses; set by the program (null: adverts are off).
    static AdsSdk* Current() { return CurrentSlot(); }
    static void SetCurrent(AdsSdk* sdk) { CurrentSlot() = sdk; }

    // Ad units that always serve test adverts, for the manager's defaults.
    static constexpr const char* kTestBannerId = "playhouse-test/banner";
    static constexpr const char* kTestInterstitialId = "playhouse-test/interstitial";
    static constexpr const char* kTestRewardedId = "playhouse-test/rewarded";

private:
    static AdsSdk*& CurrentSlot() {
        static AdsSdk* current = nullptr;
        return current;
    }
};

}  // namespace engine
