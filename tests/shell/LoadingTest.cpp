// The loading scene's timeline: caption at once, interstitial at 2 s, the room
// at 4 s, offline and online; and every road out of a room leaving the next
// one free (no flag held, time running).
#include <gtest/gtest.h>

#include <functional>

#include "core/GameManager.h"
#include "platform/io/StoredSettings.h"
#include "platform/scene/Time.h"
#include "platform/services/Application.h"
#include "shell/Loading.h"
#include "shell/MobAdsNetwork.h"
#include "shell/SettingPopup.h"
#include "support/ShellFixture.h"

using namespace engine;
using game::GameManager;

namespace {

// Moves through real scene changes and checks at set moments what the loading scene shows, asks
// for and leads to. The advert manager exists only if the menu ran first, so tests that need it go
// through the menu and the others start the loading scene directly. The last test crosses ways of
// leaving a room with states that hold it, and reads the shared GameManager flags and the time
// scale on arrival.
class LoadingTest : public ShellFixture {
protected:
    // The path must exist, as the result is used unchecked. An object under a hidden parent counts
    // as not shown.
    bool Shown(const char* path) { return Find(path)->activeInHierarchy(); }
    // The menu with the notice accepted; its advert manager starts and loads.
    void ThroughTheMenu() {
        // Both values are stored before the menu loads, so the scene finds them when it starts.
        StoredSettings::SetInt("PolicyOff", 100);
        StoredSettings::SetInt("ConsentSet", 0);
        LoadBuildScene("MainMenu");
        Step(1.5f);
    }
};

}  // namespace

TEST_F(LoadingTest, OnlineTheAdvertCaptionShowsTheInterstitialComesAt2sAndTheRoomAt4s) {
    ThroughTheMenu();
    ASSERT_TRUE(game::MobAdsNetwork::instance->InterstitialReady());
    game::Loading::LoadingScene(1);
    StepFrames(1);
    ASSERT_EQ(ActiveName(), "Loading");
    // The first frame brought the scene in; this one lets it choose its caption.
    StepFrames(1);
    EXPECT_TRUE(Shown("Canvas/LoadingAdText"));
    EXPECT_FALSE(Shown("Canvas/LoadingText"));
    // The banner may still be loading here, so an existing view is accepted in place of a visible
    // one.
    EXPECT_TRUE(network.bannerShowing() || game::MobAdsNetwork::bannerView) << "the banner is asked for at once";
    // The steps close in on both moments from either side: about 1.8 s and 2.2 s around the
    // interstitial at 2 s, then 3.8 s and 4.2 s around the room at 4 s.
    Step(1.8f);
    EXPECT_FALSE(network.interstitialShowing());
    Step(0.4f);
    EXPECT_TRUE(network.interstitialShowing());
    Step(1.6f);
    EXPECT_EQ(ActiveName(), "Loading");
    Step(0.4f);
    EXPECT_EQ(ActiveName(), "Station");
    EXPECT_EQ(game::MobAdsNetwork::instance->statusOfBanner, game::BannerStatus::Hide);
    EXPECT_FALSE(network.bannerShowing()) << "the rooms show no banner";
}

TEST_F(LoadingTest, OfflineThePlainCaptionShowsAndTheRoomStillLoadsAt4s) {
    // Set before the menu loads, so the advert manager is offline from its first start.
    Application::OverrideInternetReachability(NetworkReachability::NotReachable);
    ThroughTheMenu();
    EXPECT_EQ(network.initializeCalls(), 0) << "offline, the service is not started";
    game::Loading::LoadingScene(1);
    Step(0.1f);
    EXPECT_TRUE(Shown("Canvas/LoadingText"));
    EXPECT_FALSE(Shown("Canvas/LoadingAdText")) << "no advert can follow";
    // Now 2.2 s in, past the moment at which an interstitial would have come online.
    Step(2.1f);
    EXPECT_FALSE(network.interstitialShowing());
    EXPECT_TRUE(network.requests().empty());
    Step(1.9f);
    EXPECT_EQ(ActiveName(), "Station");
}

TEST_F(LoadingTest, WithoutAnAdvertManagerTheLoadingSceneStillLeadsOn) {
    game::Loading::LoadingScene(1);
    // Nothing loaded the menu, so there is no manager to ask, and the 4 s wait must run out all
    // the same.
    Step(4.2f);
    EXPECT_EQ(ActiveName(), "Station");
}

TEST_F(LoadingTest, EveryRoadOutLeavesTheNextRoomFree) {
    struct State {
        const char* name;
        std::function<void()> setUp;
    };
    const State states[] = {
        {"a mini-game", [] { GameManager::Instance().ForMiniGame = true; }},
        {"a lift ride", [] { GameManager::Instance().ForUI = GameManager::Instance().ForMiniGame = true; }},
        {"an open settings panel", [] { game::SettingPopup::instance->settingPanelOpen(); }},
        {"a pause", [] { Time::SetTimeScale(0); }},
    };
    struct Road {
        const char* name;
        std::function<void(LoadingTest&)> leave;
        const char* arrives;
    };
    const Road roads[] = {
        {"a scene button", [](LoadingTest&) { game::Loading::LoadingScene(1); }, "Station"},
        {"home", [](LoadingTest&) { game::SettingPopup::instance->HomeBtn(); }, "MainMenu"},
    };
    // Two roads times four states: eight runs.
    for (const Road& road : roads)
        for (const State& state : states) {
            SCOPED_TRACE(std::string(road.name) + " during " + state.name);
            // Each run gets a fresh fixture by hand. The calls stay paired, since the test
            // framework makes the first SetUp and the last TearDown itself.
            TearDown();
            SetUp();
            LoadBuildScene("Kitchen");
            Step(0.6f);
            ASSERT_NE(game::SettingPopup::instance.get(), nullptr) << "the room carries the settings panel";
            state.setUp();
            road.leave(*this);
            // Waits for the arrival instead of a fixed time, as the roads differ in length, and
            // looks at the flags as soon as the room is there. The limit of 600 frames turns a
            // road that never arrives into a failed check, not an endless loop. In the pause run
            // the road is taken at time scale 0 and must still arrive.
            for (int i = 0; i < 600 && ActiveName() != road.arrives; ++i) StepFrames(1);
            EXPECT_EQ(ActiveName(), road.arrives);
            const GameManager& g = GameManager::Instance();
            EXPECT_FALSE(g.ForUI);
            EXPECT_FALSE(g.ForMiniGame);
            EXPECT_FALSE(g.HandlingInstrumentSounds);
            EXPECT_EQ(Time::timeScale(), 1.0f);
        }
}
