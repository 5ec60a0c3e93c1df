// The advert stand-in: event sequences, failures, recorded requests, drawing.
#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using V = std::vector<std::string>;

// Installs a network of its own for each test, so delays, planned failures and recorded requests
// do not carry over. Calls on an advert only start something; the events arrive while frames are
// stepped, so the tests call, step, and then compare what Watch has gathered.
class LocalAdNetworkTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        network.Install();
    }
    // Subscribes to every event of an interstitial, recording them in order.
    void Watch(InterstitialAd& ad) {
        ad.OnAdLoaded.Add(nullptr, [this] { events.push_back("loaded"); });
        // The two failure events carry a message. Their different prefixes keep a failed load
        // apart from a failed show in the one list.
        ad.OnAdFailedToLoad.Add(nullptr, [this](const std::string& m) { events.push_back("failed: " + m); });
        ad.OnAdOpening.Add(nullptr, [this] { events.push_back("opening"); });
        ad.OnAdClosed.Add(nullptr, [this] { events.push_back("closed"); });
        ad.OnAdFailedToShow.Add(nullptr, [this](const std::string& m) { events.push_back("show failed: " + m); });
    }
    // Returns the events so far and leaves the list empty, so each check sees only what happened
    // since the one before.
    V Take() { return std::exchange(events, {}); }
    LocalAdNetwork network;
    V events;
};

}  // namespace

TEST_F(LocalAdNetworkTest, HelloWorld) {
    // Initialize, load an interstitial, show it, close it.
    bool ready = false;
    network.Initialize([&] { ready = true; });
    EXPECT_FALSE(ready);  // never inside the call
    Step(0.6f);
    ASSERT_TRUE(ready);

    auto ad = network.CreateInterstitial(AdsSdk::kTestInterstitialId);
    // Watching starts before Load so that no event of this advert can be missed.
    Watch(*ad);
    ad->Load(AdRequest().AddKeyword("game"));
    EXPECT_TRUE(Take().empty());
    Step(0.6f);
    EXPECT_EQ(Take(), V{"loaded"});
    ASSERT_TRUE(ad->IsLoaded());

    ad->Show();
    EXPECT_TRUE(Take().empty());
    // Show only asks for the advert; the opening event comes with the next frame. Closing below
    // works the same way.
    StepFrames(1);
    EXPECT_EQ(Take(), V{"opening"});
    EXPECT_TRUE(network.interstitialShowing());
    EXPECT_FALSE(ad->IsLoaded());  // shown once

    network.CloseInterstitialForTest();
    StepFrames(1);
    EXPECT_EQ(Take(), V{"closed"});
    EXPECT_FALSE(network.interstitialShowing());
}

TEST_F(LocalAdNetworkTest, LoadsTakeTheConfiguredDelayEvenWhenPaused) {
    network.SetLoadDelay(1.0f);
    // A time scale of 0 stops game time, so the load can finish only if its delay runs on unscaled
    // time. The steps sit on both sides of the 1.0 s delay: nothing at 0.9 s, loaded by 1.1 s.
    Time::SetTimeScale(0);
    auto ad = network.CreateInterstitial("unit");
    Watch(*ad);
    ad->Load({});
    Step(0.9f);
    EXPECT_TRUE(Take().empty());
    Step(0.2f);
    EXPECT_EQ(Take(), V{"loaded"});
}

TEST_F(LocalAdNetworkTest, ConfiguredFailures) {
    // Two failures are planned and the loop loads three times, so the third load succeeds. Each
    // turn steps 0.6 s, long enough for one load to end before the next begins.
    network.FailNextLoads(AdKind::Interstitial, 2, "No fill");
    auto ad = network.CreateInterstitial("unit");
    Watch(*ad);
    for (int i = 0; i < 3; ++i) {
        ad->Load({});
        Step(0.6f);
    }
    EXPECT_EQ(Take(), (V{"failed: No fill", "failed: No fill", "loaded"}));

    // Failures are per kind: banners still load.
    auto banner = network.CreateBanner("b", AdSize::SmartBanner, AdPosition::Top);
    int bannerLoads = 0;
    banner->OnAdLoaded.Add(nullptr, [&] { ++bannerLoads; });
    // Unlike FailNextLoads, this has no count to run out. It names interstitials only, so the
    // banner loaded beside it must still arrive.
    network.SetFailAlways(AdKind::Interstitial, true, "Offline");
    banner->Load({});
    ad->Load({});
    Step(0.6f);
    EXPECT_EQ(bannerLoads, 1);
    EXPECT_EQ(Take(), V{"failed: Offline"});
}

TEST_F(LocalAdNetworkTest, ShowWithoutALoadedAdvertFails) {
    auto ad = network.CreateInterstitial("unit");
    Watch(*ad);
    // A show that cannot happen is reported through an event, not by the call itself. Only the
    // number of events is checked, which leaves the wording of the message free.
    ad->Show();
    StepFrames(1);
    ASSERT_EQ(Take().size(), 1u);
    EXPECT_FALSE(network.interstitialShowing());
}

TEST_F(LocalAdNetworkTest, RequestsAreRecordedWithTheConsentOfTheirTime) {
    auto banner = network.CreateBanner("banner-unit", AdSize::SmartBanner, AdPosition::Top);
    banner->Load(AdRequest().AddKeyword("game").AddExtra("npa", "1"));
    // The consent is given between the two loads. The first request must stay without a value
    // afterwards, which shows that a request keeps the consent as it stood at its Load. The
    // optional also tells "not set yet" apart from a refusal.
    network.SetMediationConsent(true);
    auto rewarded = network.CreateRewarded("rewarded-unit");
    rewarded->Load(AdRequest().AddKeyword("game"));

    // No frame has been stepped, so a request is recorded by Load itself and not when the load
    // ends.
    const auto& r = network.requests();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].kind, AdKind::Banner);
    EXPECT_EQ(r[0].adUnitId, "banner-unit");
    EXPECT_EQ(r[0].keywords, V{"game"});
    EXPECT_EQ(r[0].extras, (std::map<std::string, std::string>{{"npa", "1"}}));
    EXPECT_FALSE(r[0].mediationConsent.has_value());
    EXPECT_EQ(r[1].kind, AdKind::Rewarded);
    EXPECT_TRUE(r[1].extras.empty());
    EXPECT_EQ(r[1].mediationConsent, std::optional<bool>(true));
}

// The reward depends on how long the advert was up: closed after 0.5 s of the required 1.0 s it
// gives nothing, closed after 1.2 s it gives one reward. The closed event comes in both cases.
TEST_F(LocalAdNetworkTest, RewardIsEarnedOnlyWhenWatchedLongEnough) {
    network.SetRewardAfter(1.0f);
    auto ad = network.CreateRewarded("r");
    int rewards = 0, closes = 0;
    ad->OnUserEarnedReward.Add(nullptr, [&](const AdReward&) { ++rewards; });
    ad->OnAdClosed.Add(nullptr, [&] { ++closes; });

    ad->Load({});
    Step(0.6f);
    ad->Show();
    Step(0.5f);
    network.CloseRewardedForTest();  // closed early
    // A full second more passes after the early close. If the watch time ran on, it would reach
    // 1.5 s and pay the reward here.
    Step(1.0f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);

    // The same object is loaded again for its second show.
    ad->Load({});
    Step(0.6f);
    ad->Show();
    Step(1.2f);
    network.CloseRewardedForTest();
    StepFrames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 2);
}

TEST_F(LocalAdNetworkTest, DestroyedAdvertsGoQuiet) {
    auto ad = network.CreateInterstitial("unit");
    Watch(*ad);
    ad->Load({});
    // Destroyed while its load is still pending. Stepping past the delay must then bring no event,
    // and the object can still be asked whether it is loaded.
    ad->Destroy();
    Step(1.0f);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(LocalAdNetworkTest, BannerIsDrawnAtTheTopWhileShown) {
    auto banner = network.CreateBanner("b", AdSize::SmartBanner, AdPosition::Top);
    banner->Hide();  // hidden before the load ends: stays hidden
    banner->Load({});
    Step(0.6f);
    DrawList list;
    UiRenderer::Append(list, 1920, 1080);
    EXPECT_TRUE(list.items.empty());

    // No frame is stepped between Show and the drawing, so a banner that is already loaded appears
    // at once.
    banner->Show();
    list.Clear();
    UiRenderer::Append(list, 1920, 1080);
    // The banner is two items, its background first and its label second, so the text lies on top.
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].vertices[0].position.y, 0);  // top edge of the screen
    EXPECT_EQ(list.items[1].text, "Test advert");
    EXPECT_EQ(list.items[0].sortingLayer, UiRenderer::kOverlaySortingLayer);
    EXPECT_TRUE(network.bannerShowing());
}

TEST_F(LocalAdNetworkTest, InterstitialClosesWithATapOnItsCloseButton) {
    auto ad = network.CreateInterstitial("unit");
    Watch(*ad);
    ad->Load({});
    Step(0.6f);
    ad->Show();
    StepFrames(1);
    // Throws away the opening event so that the last check sees only what the taps caused.
    Take();

    // While it is up, it covers the game.
    Input::Hover({100, 100});
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    DrawList list;
    UiRenderer::Append(list, 1920, 1080);
    EXPECT_FALSE(list.items.empty());

    // The centre goes straight into FingerDown, so the rectangle has to be in the same coordinates
    // as the input, for a 1920 x 1080 screen.
    Vector2 close = LocalAdNetwork::CloseButtonRect(1920, 1080).center();
    Input::FingerDown(0, {100, 100});  // a tap elsewhere does nothing
    // The finger stays down for a frame so that press and release are seen as two steps. The
    // frames after the release give the closed event time to arrive.
    StepFrames(1);
    Input::FingerUp(0, {100, 100});
    StepFrames(2);
    EXPECT_TRUE(network.interstitialShowing());
    Input::FingerDown(0, close);
    StepFrames(1);
    Input::FingerUp(0, close);
    StepFrames(2);
    EXPECT_EQ(Take(), V{"closed"});
    EXPECT_FALSE(network.interstitialShowing());
}
