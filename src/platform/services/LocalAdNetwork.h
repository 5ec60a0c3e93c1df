// LocalAdNetwork: the advertising service stand-in. No traffic leaves the
// machine: loads finish after a delay of frame time (unscaled, so a paused game
// still gets its adverts), or fail as configured; shown adverts are drawn by
// the game itself as clearly labelled test adverts ("Test advert"): the banner
// across the top of the screen, interstitials and rewarded adverts over the
// whole screen with a close button in the top-right corner. Every request is
// recorded for tests.
//
// Install() after every Engine::Reset: it adds the network's Input-phase step
// (time, taps on the close button and the banner, delivery of due events), its
// drawing as a UiRenderer overlay, and the EventSystem overlay hit test (a
// shown advert covers what is under it, so neither the interface nor the
// world gets those touches).
//
// Event order, each in a later frame than the call that caused it:
//   Initialize → (initializeDelay) completion
//   Load → (loadDelay) OnAdLoaded, or OnAdFailedToLoad(message)
//   Show (interstitial, rewarded) → OnAdOpening; [rewarded, after rewardAfter
//   seconds shown: OnUserEarnedReward]; close → OnAdClosed.
//   Show while not loaded, or while another full-screen advert is up →
//   OnAdFailedToShow(message).
//   A tap on a shown banner → OnAdOpening, then OnAdClosed.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AdsSdk.h"
#include "platform/render/DrawList.h"
#include "platform/ui/RectTransform.h"

namespace engine {

enum class AdKind { Banner, Interstitial, Rewarded };

struct RecordedAdRequest {
    AdKind kind = AdKind::Banner;
    std::string adUnitId;
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
    std::optional<bool> mediationConsent;  // as set when the load was asked for; unset if never set
};

class LocalAdNetwork : public AdsSdk {
public:
    LocalAdNetwork();
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    // See above. Safe to call again (after a reset): it replaces what it added.
    void Install();

    // ---- configuration (seconds of unscaled frame time) ----
    void SetInitializeDelay(float seconds);
    void SetLoadDelay(float seconds);        // default 0.5
    void SetRewardAfter(float seconds);      // default 1: time shown before the reward is earned
    // The next count loads of that kind fail with message.
    void FailNextLoads(AdKind kind, int count, const std::string& message = "No fill");
    // Every load of that kind fails while on (after the FailNextLoads ones).
    void SetFailAlways(AdKind kind, bool on, const std::string& message = "No fill");
    // The next count shows of that kind fail with message (nothing is shown).
    void FailNextShows(AdKind kind, int count, const std::string& message = "Internal error");

    // ---- what happened ----
    const std::vector<RecordedAdRequest>& requests() const;
    int initializeCalls() const;
    bool initialized() const;  // a completion has been delivered
    std::optional<bool> mediationConsent() const;
    bool pauseOnBackground() const;
    bool bannerShowing() const;        // some banner is loaded, shown and drawn
    bool interstitialShowing() const;
    bool rewardedShowing() const;

    // Closes the shown interstitial (or rewarded advert) as a tap on its close button would.
    void CloseInterstitialForTest();
    void CloseRewardedForTest();
    // Taps the shown banner.
    void TapBannerForTest();

    // Where things are drawn on a w x h screen (pixels, bottom-left origin, like Input).
    static UiRect BannerRect(AdSize size, int screenWidth, int screenHeight);
    static UiRect CloseButtonRect(int screenWidth, int screenHeight);

    // Appends the shown adverts (Install makes UiRenderer call it).
    void Append(DrawList& list, int targetWidth, int targetHeight) const;
    // The frame step (Install adds it to the Input phase).
    void Step();

    // ---- AdsSdk ----
    void Initialize(std::function<void()> onComplete) override;
    void SetiOSAppPauseOnBackground(bool pause) override;
    void SetMediationConsent(bool consent) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) override;

    struct Core;

private:
    void Uninstall();
    std::shared_ptr<Core> core_;
    int hookId_ = 0;
    int overlayId_ = 0;
};

}  // namespace engine
