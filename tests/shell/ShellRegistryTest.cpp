// The statics of the menu, loading, settings, adverts, gate, consent and the
// tool game, declared in their classes' tables: Engine::Reset puts every one
// back, and the state dump shows the same keys as it always has.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "minigames/tools/ToolDragingMiniGame.h"
#include "platform/io/StateDump.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "shell/ConcentAndPolicy.h"
#include "shell/Loading.h"
#include "shell/MobAdsNetwork.h"
#include "shell/_1MainMenu.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace game;

namespace {

// The plain engine fixture is enough, since the tests touch statics directly and load no scene.
class ShellRegistryTest : public EngineFixture {};

TEST_F(ShellRegistryTest, EngineResetPutsEveryDeclaredStaticBack) {
    // One static and how to move it away from its default. The value set by change must differ
    // from that default, as with SceneToLoad, set to 4 against 1. IsObjectTapped starts as true,
    // so its row sets false.
    struct Case {
        const char* name;
        std::function<void()> change;  // leaves the static as a test might
        std::function<bool()> isDefault;
    };
    const Case cases[] = {
        {"_1MainMenu.isPolicy", [] { _1MainMenu::isPolicy = true; }, [] { return !_1MainMenu::isPolicy; }},
        {"Loading.SceneToLoad", [] { Loading::SceneToLoad = 4; }, [] { return Loading::SceneToLoad == 1; }},
        {"Loading.LoadingAd", [] { Loading::LoadingAd = true; }, [] { return !Loading::LoadingAd; }},
        {"ConcentAndPolicy.panelShowing", [] { ConcentAndPolicy::panelShowing = true; },
         [] { return !ConcentAndPolicy::panelShowing; }},
        {"ToolDragingMiniGame.IsObjectTapped", [] { ToolDragingMiniGame::IsObjectTapped = false; },
         [] { return ToolDragingMiniGame::IsObjectTapped; }},
        {"ToolDragingMiniGame.counterForComplete", [] { ToolDragingMiniGame::counterForComplete = 3; },
         [] { return ToolDragingMiniGame::counterForComplete == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.isDefault()) << "starts at its default";
        c.change();
        // Proves that the change took effect. Without it, a reset that does nothing would still
        // pass the last check of the row.
        EXPECT_FALSE(c.isDefault());
        // Besides being the call under test, this leaves the static at its default again, so no
        // row leaks into the next test step.
        Engine::Reset();
        EXPECT_TRUE(c.isDefault());
    }
}

TEST_F(ShellRegistryTest, TheDumpShowsTheShellAndMiniGameStatics) {
    // Two statics are moved off their defaults so that the dump must show current values; the
    // others are expected at their defaults.
    Loading::SceneToLoad = 3;
    ToolDragingMiniGame::counterForComplete = 2;
    const nlohmann::json statics = StateDump::Capture()["statics"];
    // Each type is compared as a whole object, so an additional or missing key fails just like a
    // wrong value. A static newly dumped for one of these types must be added here too.
    const nlohmann::json wanted = {
        {"_1MainMenu", {{"isPolicy", false}, {"GooglePackageLoc", ""}}},
        {"Loading", {{"SceneToLoad", 3}, {"LoadingAd", false}}},
        {"MobAdsNetwork", {{"instance", false}, {"initialized", false}, {"banner", false}, {"interstitialReady", false}}},
        {"ToolDragingMiniGame", {{"IsObjectTapped", true}, {"counterForComplete", 2}}},
    };
    for (const auto& [type, values] : wanted.items()) {
        SCOPED_TRACE(type);
        // This has to come before the lookup below: statics is const, and operator[] on a const
        // json object requires the key to exist.
        ASSERT_TRUE(statics.contains(type)) << statics.dump();
        EXPECT_EQ(statics[type], values);
    }
    // Statics that are only reset are not dumped.
    EXPECT_FALSE(statics.contains("SettingPopup"));
    EXPECT_FALSE(statics.contains("GrownUpGate"));
    // Its panelShowing is reset in the test above, which shows that being reset and being dumped
    // are separate choices.
    EXPECT_FALSE(statics.contains("ConcentAndPolicy"));

    GameObject::Create("Ads")->AddComponent<MobAdsNetwork>();
    // The dump shows the instance only as true or false: false in the first capture, true once a
    // component exists.
    EXPECT_EQ(StateDump::Capture()["statics"]["MobAdsNetwork"]["instance"], true) << "computed at each dump";
}

}  // namespace
