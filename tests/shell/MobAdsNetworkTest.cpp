// The advert manager: nothing asked before the privacy notice, the stored
// consent in every request, offline retries, the interstitial rotation, and
// rewarded callbacks that belong to their caller.
#include <gtest/gtest.h>

#include <optional>

#include "platform/io/StoredSettings.h"
#include "platform/services/Application.h"
#include "shell/AdsCallingScript.h"
#include "shell/MobAdsNetwork.h"
#include "support/ShellFixture.h"

using namespace engine;
using game::MobAdsNetwork;

namespace {

// Runs the advert manager against the fixture's recording network and reads back which requests it
// made. A test stores the privacy and consent values, builds a scene with the manager, calls
// InitializeAds and steps time so that loads can finish. The network's list of requests keeps
// growing, so checks look at its last entry or at what was added since a remembered size.
class MobAdsNetworkTest : public ShellFixture {
public:
    // The extra fields are pasted into the component's JSON as they are, so a non-empty value must
    // begin with a comma. The returned pointer doesn't own the manager.
    MobAdsNetwork* Manager(const std::string& fields = "") {
        LoadScene(R"({"objects": [{"name": "Ads", "components": [{"type": "MobAdsNetwork", "PackageName": "com.playhouse.test")" +
                  fields + "}]}]}");
        StepFrames(1);
        return MobAdsNetwork::instance.get();
    }
};

}  // namespace

TEST_F(MobAdsNetworkTest, NothingIsAskedBeforeThePrivacyNoticeWasAccepted) {
    MobAdsNetwork* ads = Manager();
    // All four ways to ask for something are tried while no acceptance is stored.
    ads->showBanner();
    ads->ShowInterstitial();
    ads->InitializeAds();
    bool failed = false;
    ads->ShowRewardedAd([] {}, [&] { failed = true; });
    // Longer than the five seconds between retries, so a start that was merely put off would be
    // seen.
    Step(6);
    EXPECT_EQ(network.initializeCalls(), 0);
    EXPECT_TRUE(network.requests().empty());
    EXPECT_TRUE(failed) << "a rewarded advert that cannot come reports it at once";
    EXPECT_FALSE(network.bannerShowing());

    // Acceptance is stored while the manager is already running: the next InitializeAds must read
    // it afresh, with no scene reload.
    StoredSettings::SetInt("PolicyOff", 100);
    ads->InitializeAds();
    Step(1.5f);
    EXPECT_EQ(network.initializeCalls(), 1);
    EXPECT_TRUE(network.bannerShowing()) << "the banner asked for earlier shows once it has loaded";
}

TEST_F(MobAdsNetworkTest, EveryRequestCarriesTheStoredConsent) {
    struct Case {
        const char* name;
        std::optional<int> consent;
        bool personalised;
    };
    // Only a stored 1 allows personalised adverts. An absent value and an unexpected 7 are treated
    // like a refusal.
    const Case cases[] = {{"absent", std::nullopt, false}, {"0", 0, false}, {"1", 1, true}, {"7", 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager and the stored settings must not carry over from the case before, so the
        // fixture is rebuilt.
        TearDown();
        SetUp();
        StoredSettings::SetInt("PolicyOff", 100);
        if (c.consent) StoredSettings::SetInt("ConsentSet", *c.consent);
        const size_t before = network.requests().size();  // the network records across cases
        Manager()->InitializeAds();
        Step(1.5f);
        const std::vector<RecordedAdRequest> made(network.requests().begin() + static_cast<long>(before), network.requests().end());
        // Stops here on a wrong count, as the loop below would pass without checking anything if
        // no request had been made.
        ASSERT_EQ(made.size(), 3u) << "banner, interstitial and rewarded";
        for (const RecordedAdRequest& r : made) {
            EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
            if (c.personalised) {
                EXPECT_TRUE(r.extras.empty());
            } else {
                EXPECT_EQ(r.extras.at("npa"), "1");
                EXPECT_EQ(r.extras.at("tag_for_child_directed_treatment"), "1");
            }
        }
        // With a value stored, mediation is told yes or no, so 7 arrives as no. With none stored
        // it is told nothing at all, which is different from a refusal.
        if (c.consent) EXPECT_EQ(network.mediationConsent(), std::optional<bool>(*c.consent == 1));
        else EXPECT_FALSE(network.mediationConsent().has_value());
    }
}

TEST_F(MobAdsNetworkTest, OfflineItRetriesEveryFiveSecondsWithOneRetryAtATime) {
    StoredSettings::SetInt("PolicyOff", 100);
    Application::OverrideInternetReachability(NetworkReachability::NotReachable);
    MobAdsNetwork* ads = Manager();
    ads->InitializeAds();
    ads->InitializeAds();  // a second start while a retry waits doubles nothing
    // The flag says that a start was asked for, not that it succeeded: the network has seen no
    // call yet.
    EXPECT_TRUE(ads->initializedCalled);
    // Retries fall at about 5 s and 10 s, both offline. The next is due at 15 s, inside the 5.5 s
    // step that ends at 17.5 s, and the one after it would come too late. So exactly one call is
    // expected, and a doubled retry would make it two.
    Step(12);
    EXPECT_EQ(network.initializeCalls(), 0);
    Application::OverrideInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Step(5.5f);
    EXPECT_EQ(network.initializeCalls(), 1);
    Step(1);
    EXPECT_TRUE(ads->initialized);
}

TEST_F(MobAdsNetworkTest, InterstitialsRotateAndAnEmptyListLoadsNothing) {
    StoredSettings::SetInt("PolicyOff", 100);
    // Banner and rewarded adverts are switched off so that the last request is an interstitial's.
    MobAdsNetwork* ads = Manager(R"(, "InterstitialIds": ["i/a", "i/b"], "bannerUsed": false, "rewardedAdUsed": false)");
    ads->InitializeAds();
    Step(1.5f);
    ASSERT_EQ(network.requests().back().adUnitId, "i/a");
    ads->ShowInterstitial();
    Step(0.1f);
    network.CloseInterstitialForTest();
    Step(0.1f);
    EXPECT_EQ(network.requests().back().adUnitId, "i/b") << "a closed interstitial makes way for the next id";
    Step(1);
    ads->ShowInterstitial();
    Step(0.1f);
    // The failure is armed before the close, because the close itself starts the next load. The
    // request for the first id is still recorded, but nothing becomes ready.
    network.FailNextLoads(AdKind::Interstitial, 1);
    network.CloseInterstitialForTest();
    Step(1);
    EXPECT_EQ(network.requests().back().adUnitId, "i/a") << "the rotation wraps";
    ASSERT_FALSE(ads->InterstitialReady());
    ads->ShowInterstitial();  // nothing loaded: nothing shows, the next id in turn loads
    Step(0.1f);
    EXPECT_FALSE(network.interstitialShowing());
    EXPECT_EQ(network.requests().back().adUnitId, "i/b");

    ads->InterstitialIds.clear();
    const size_t before = network.requests().size();
    // With no ids there is nothing to rotate over, so neither the plain call nor the one with an
    // index may pick an entry.
    ads->LoadInterstitial();
    ads->LoadInterstitial(3);
    EXPECT_EQ(network.requests().size(), before);
}

TEST_F(MobAdsNetworkTest, RewardedCallbacksGoToTheirCallerOnlyWhileItLives) {
    StoredSettings::SetInt("PolicyOff", 100);
    MobAdsNetwork* ads = Manager();
    // The panel's scene is loaded after the manager's, and the manager pointer is used on: it has
    // to outlive the scene change.
    LoadScene(R"({"objects": [{"name": "Panel", "components": [{"type": "AdsCallingScript"}]}]})", "Panel");
    auto* panel = GameObject::FindByPath("Panel")->GetComponent<game::AdsCallingScript>();
    ads->InitializeAds();
    Step(1.5f);

    panel->ShowRewardedAd();
    Step(1.5f);  // shown long enough to earn
    network.CloseRewardedForTest();
    Step(1);
    EXPECT_EQ(panel->success, 1);
    EXPECT_EQ(panel->fails, 0);
    // An action left behind could be run again by a later advert that belongs to someone else.
    EXPECT_FALSE(ads->successAction) << "cleared once used";

    panel->ShowRewardedAd();
    // Just long enough for the advert to be up; the panel then goes before the reward is earned.
    Step(0.2f);
    GameObject::Destroy(&panel->gameObject());
    Step(1.5f);
    network.CloseRewardedForTest();
    Step(1);  // the earned reward finds its caller gone: nothing runs on a dead panel
    // Both actions are dropped, although their owner never received a result.
    EXPECT_FALSE(ads->successAction);
    EXPECT_FALSE(ads->failAction);
}
