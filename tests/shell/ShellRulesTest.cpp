// What the validator says about doors, back keys, scene buttons, popups, the
// advert manager and the photo camera.
#include <gtest/gtest.h>

#include "support/ShellFixture.h"

namespace {
class ShellRulesTest : public ShellFixture {};

// Looks for s anywhere inside a message, so a case can quote just the telling part. An empty list
// gives false.
bool Has(const std::vector<std::string>& errors, const std::string& s) {
    for (auto& e : errors)
        if (e.find(s) != std::string::npos) return true;
    return false;
}
}  // namespace

// Each row is a single object that breaks a rule, with part of the message expected for it. Other
// errors may be reported beside it, since only the presence of the expected one is checked. The
// second row names Kitchen, a scene that does exist, so that its complaint is about the missing
// doors.
TEST_F(ShellRulesTest, EachBrokenAssumptionIsNamed) {
    struct Case {
        const char* objects;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "D", "components": [{"type": "DoorScripts", "nextSceneName": "Attic"}]})", "nextSceneName \"Attic\" is no scene of the build"},
        {R"({"name": "D", "components": [{"type": "DoorScripts", "nextSceneName": "Kitchen"}]})", "a door needs both openDoor and closeDoor"},
        {R"({"name": "B", "components": [{"type": "BackButtonScript"}]})", "goToSceneName is empty"},
        {R"({"name": "L", "components": [{"type": "LoadNextScene", "SceneToLoad": 42, "IsSetting": true}]})", "SceneToLoad 42 is no build index"},
        {R"({"name": "P", "children": [{"name": "S", "components": [{"type": "SettingPopup", "SettingPanelPopup": "P"}]}]})",
         "SettingPopup sits inside its own SettingPanelPopup"},
        {R"({"name": "Root", "children": [{"name": "A", "components": [{"type": "MobAdsNetwork", "InterstitialIds": []}]}]})",
         "the advert manager must sit on a root object"},
        {R"({"name": "A", "components": [{"type": "MobAdsNetwork", "InterstitialIds": []}]})", "InterstitialIds needs at least one"},
        {R"({"name": "C", "components": [{"type": "ScreenRecorder"}]})", "a photo camera needs a collider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto errors = LoadSceneWithErrors(std::string(R"({"objects": [)") + c.objects + "]}");
        EXPECT_TRUE(Has(errors, c.message));
        // Gives the next row a new fixture. The order matters: gtest has already called SetUp once
        // and calls TearDown once after the test, so tearing down first keeps the calls paired.
        TearDown();
        SetUp();
    }
}

// The same objects are loaded under two scene names, one in the build and one not. Only the name
// differs, so it alone decides whether the music is demanded.
TEST_F(ShellRulesTest, ARoomOfTheBuildNeedsItsMusic) {
    auto errors = LoadSceneWithErrors(R"({"objects": [{"name": "Root", "components": [{"type": "MainScript"}]}]})", "Kitchen");
    EXPECT_TRUE(Has(errors, "a room needs a root object \"BgSound\""));
    // Searches for the bare object name, which is wider than the message above, so any complaint
    // that mentions it would fail.
    EXPECT_FALSE(Has(LoadSceneWithErrors(R"({"objects": [{"name": "Root", "components": [{"type": "MainScript"}]}]})", "Fixture"),
                     "BgSound"))
        << "fixture rooms outside the build may be silent";
}
