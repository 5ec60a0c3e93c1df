// The rating prompt: the due test over its stored counters with the calendar
// pinned, the popups driven by taps on their buttons (stars, send, not now,
// never; yes, no, later), each closing once and letting the room go, and
// stored values it cannot read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "platform/io/StoredSettings.h"
#include "platform/scene/Time.h"
#include "shell/GrownUpGate.h"
#include "shell/RateGame.h"
#include "shell/SaveValues.h"
#include "shell/StarsPopup.h"
#include "shell/YesNoPopup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "support/ShellFixture.h"

using engine::StoredSettings;
using game::GameManager;
using game::RateGame;
using game::SaveValues;

namespace {

// Sets up stored counters and a written settings file, then asks the rating prompt whether it is
// due or lets it show its popup. The clock is pinned, so stored moments can be worked out from one
// fixed number. Ride raises the hold on the room before a popup is asked for, and Released tells
// whether all of it was lowered again. The popup tests press buttons by their object paths and
// then read the stored answer, the close callback and the hold.
constexpr double kNow = 1'800'000'000;  // the pinned calendar: seconds since 1970

class RateGameTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Time::OverrideCalendarSeconds(kNow);
        GameManager::ResetForTests();
        // The canvas at sorting order 7 stands for the room's own interface, which the popup has
        // to be drawn above.
        LoadScene(R"({ "objects": [ { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                                      "components": [ { "type": "Camera", "orthographicSize": 6 } ] },
                                    { "name": "Ui", "components": [ { "type": "Canvas", "sortingOrder": 7 } ] } ] })");
        StepFrames(1);
    }
    // Settings with these first-show conditions and popup.
    void Settings(const std::string& firstShow, const char* popup = "StarsPopup") {
        // The process id keeps test processes running side by side from overwriting each other's
        // file.
        file = std::filesystem::temp_directory_path() / ("rate_settings_" + std::to_string(::getpid()) + ".json");
        // The conditions go in as raw JSON, so they must be a complete object. The stream is a
        // temporary and closes at the end of this statement, which means the file is fully written
        // before the prompt is pointed at it.
        std::ofstream(file) << R"({ "firstShowSettings": )" << firstShow << R"(, "postponeSettings": { "useCustomEvents": true, "minCustomEvents": 2 },
            "googlePlayBundleID": "com.playhouse_studio.playhouse",
            "ratePopupCanvas": "prefabs/rating/RatePopupCanvas.json",
            "popupGameObject": "prefabs/rating/)" << popup << R"(.json", "ratePopupType": ")" << popup << R"(",
            "minStarsToSend": 3 })";
        RateGame::UseSettingsFileForTests(file);
    }
    void TearDown() override {
        // The path is empty in a test that never called Settings, and then there is nothing to
        // delete.
        if (!file.empty()) std::filesystem::remove(file);
        ShellFixture::TearDown();
    }
    // The ride's hold, as the lift raises it.
    static void Ride() { RateGame::HoldRoomInput(); }
    static bool Released() {
        const GameManager& gm = GameManager::Instance();
        // ForLift reads the other way round from the rest: it is true when the room is free.
        return !gm.ForUI && !gm.ForMiniGame && !game::ItemMover::stop && !game::CameraController::stop && gm.ForLift;
    }
    // Gives null when no such popup is up, which a test can check for.
    engine::GameObject* Popup(const char* name) { return engine::GameObject::FindByPath(std::string("RatePopupCanvas/") + name); }
    void Click(const std::string& path) {
        engine::GameObject* go = engine::GameObject::FindByPath(path);
        // The assertion leaves only this helper; the test itself goes on with the failure noted.
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::Button>()->Click();
    }
    std::filesystem::path file;
};

TEST_F(RateGameTest, DueTable) {
    // Limits count as reached when met exactly: 3 sessions of 3, or 300 s of 5 minutes. The stored
    // first-show value picks the rule: 0 uses the case's own conditions, 1 the postponed rule of
    // two events, and 2 means never again, whatever the other counters say.
    struct Case {
        const char* name;
        const char* conditions;
        int sessions, events, firstShow;
        float playedBefore;   // stored "TimeSinceStart"
        double openedAgo;     // hours since "TimeSinceOpen"
        bool due;
    } cases[] = {
        {"never again", R"({})", 9, 9, 2, 0, 99, false},
        {"nothing asked", R"({})", 1, 0, 0, 0, 0, true},
        {"third session", R"({ "useSessionsCount": true, "minSessiosnCount": 3 })", 3, 0, 0, 0, 0, true},
        {"second session", R"({ "useSessionsCount": true, "minSessiosnCount": 3 })", 2, 0, 0, 0, 0, false},
        {"play time exactly reached", R"({ "useInGameTime": true, "gamePlayTime": 5 })", 1, 0, 0, 300, 0, true},
        {"play time short", R"({ "useInGameTime": true, "gamePlayTime": 5 })", 1, 0, 0, 250, 0, false},
        {"23 of 24 hours", R"({ "useRealTime": true, "realTime": 24 })", 1, 0, 0, 0, 23, false},
        {"25 of 24 hours", R"({ "useRealTime": true, "realTime": 24 })", 1, 0, 0, 0, 25, true},
        {"postponed: events counted", R"({})", 1, 2, 1, 0, 0, true},
        {"postponed: one event short", R"({})", 1, 1, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredSettings::DeleteAll();
        Settings(c.conditions);
        RateGame& prompt = RateGame::Instance();
        // The settings are fetched before the counters are stored, so the case's values are the
        // last ones written before the verdict.
        ASSERT_NE(prompt.rateGameSettings(), nullptr);
        StoredSettings::SetInt(SaveValues::kSessions, c.sessions);
        StoredSettings::SetInt(SaveValues::kEvents, c.events);
        StoredSettings::SetInt(SaveValues::kFirstShow, c.firstShow);
        // Stored in seconds while the condition is in minutes: a limit of 5 needs 300, so 250
        // falls short.
        StoredSettings::SetFloat(SaveValues::kTimeSinceStart, c.playedBefore);
        // Kept as text in whole seconds. For 25 hours ago that is 1800000000 - 90000 = 1799910000,
        // which passes the 24-hour limit; 23 hours ago gives 1799917200, which does not.
        StoredSettings::SetString(SaveValues::kTimeSinceOpen, std::to_string(static_cast<long long>(kNow - c.openedAgo * 3600)));
        EXPECT_EQ(prompt.CanShowRate(), c.due);
    }
}

TEST_F(RateGameTest, UnreadableStoredMomentDoesNotCrashAndIsNotDue) {
    Settings(R"({ "useRealTime": true, "realTime": 1 })");
    RateGame& prompt = RateGame::Instance();
    prompt.rateGameSettings();
    // The text has to be a number from end to end. Reading "12abc" as 12 would put the moment in
    // 1970, far more than the one hour asked for, and the prompt would be due. The long row of
    // digits doesn't fit in 64 bits.
    for (const char* bad : {"", "soon", "12abc", "99999999999999999999999", "-"}) {
        StoredSettings::SetString(SaveValues::kTimeSinceOpen, bad);
        EXPECT_FALSE(prompt.CanShowRate()) << bad;
    }
}

TEST_F(RateGameTest, NotDueReleasesTheRideAtOnceAndOnlyWhatItRaised) {
    // Fifty sessions are far more than this test has stored, so no popup comes and the call must
    // free the room itself.
    Settings(R"({ "useSessionsCount": true, "minSessiosnCount": 50 })");
    game::CameraController::stop = true;  // held by someone else before the ride
    // The hold comes after the camera was stopped, so it has to note that this flag was already
    // up.
    Ride();
    RateGame::Instance().ShowRatePopup(nullptr);
    EXPECT_EQ(Popup("StarsPopup"), nullptr);
    EXPECT_TRUE(GameManager::Instance().ForLift);
    EXPECT_FALSE(GameManager::Instance().ForUI);
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_TRUE(game::CameraController::stop) << "the release lowers only what the ride raised";
}

TEST_F(RateGameTest, MissingSettingsReleaseToo) {
    // Without settings no popup can appear whose closing would free the room, so the call has to
    // do it, or the player would stay held after the ride.
    RateGame::UseSettingsFileForTests("/nonexistent/RateGameSettingsData.json");
    Ride();
    RateGame::Instance().ShowRatePopup(nullptr);
    EXPECT_TRUE(Released());
}

// Each button of each popup: what is stored, whether the store link is asked
// for (through the grown-up gate), and the room let go once.
TEST_F(RateGameTest, PopupButtons) {
    struct Case {
        const char* popup;
        int stars;             // stars tapped first (0: none)
        const char* button;    // the button's object under the popup
        int firstShowAfter;
    } cases[] = {
        {"StarsPopup", 2, "Send", 2},   {"StarsPopup", 4, "Send", 2}, {"StarsPopup", 0, "NotNow", 1},
        {"StarsPopup", 0, "Never", 2},  {"YesNoPopup", 0, "Yes", 2},  {"YesNoPopup", 0, "No", 2},
        {"YesNoPopup", 0, "Later", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " " + c.button + " after " + std::to_string(c.stars) + " stars");
        StoredSettings::DeleteAll();
        // Empty conditions with nothing stored make the prompt due at once, as in the due table.
        Settings("{}", c.popup);
        GameManager::ResetForTests();
        Ride();
        int closed = 0;
        // The callback refers to a local counter, so the popup must be closed before this round of
        // the loop ends.
        RateGame::Instance().ShowRatePopup([&closed] { ++closed; });
        StepFrames(1);
        const std::string root = std::string("RatePopupCanvas/") + c.popup;
        ASSERT_NE(engine::GameObject::FindByPath(root), nullptr);
        // Showing the popup already stores 1, so one that is left without an answer counts as
        // postponed. The "later" buttons leave that value, and the others raise it to 2.
        EXPECT_EQ(SaveValues::FirstShow(), 1);
        EXPECT_GT(engine::GameObject::FindByPath("RatePopupCanvas")->GetComponent<engine::Canvas>()->sortingOrder, 7);
        // The table counts stars from one and the objects are numbered from zero: 4 stars means a
        // tap on Star_3.
        if (c.stars > 0) Click(root + "/Stars/Star_" + std::to_string(c.stars - 1));
        // The yes/no popup has no such component and skips this check. With a minimum of 3 stars,
        // 2 leave the link off and 4 turn it on.
        if (auto* stars = engine::GameObject::FindByPath(root)->GetComponent<game::StarsPopup>())
            EXPECT_EQ(stars->openUrl, c.stars >= 3);
        Click(root + "/" + c.button);
        // No frame has run since the first press, so the popup is still there to be found. The
        // second press must not call the callback again or change the stored answer.
        Click(root + "/" + c.button);  // a double tap during the close
        // Checked before any time passes: the room is free from the press on, not from the end of
        // the closing.
        EXPECT_TRUE(Released()) << "every popup lets the room go";
        Step(0.3f);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(SaveValues::FirstShow(), c.firstShowAfter);
        EXPECT_EQ(engine::GameObject::FindByPath("RatePopupCanvas"), nullptr);
    }
}

TEST_F(RateGameTest, SendStaysDisabledUntilAStarIsTapped) {
    Settings("{}");
    RateGame::Instance().ShowRatePopup(nullptr);
    StepFrames(1);
    const std::string root = "RatePopupCanvas/StarsPopup";
    auto* send = engine::GameObject::FindByPath(root + "/Send")->GetComponent<engine::Button>();
    EXPECT_FALSE(send->interactable);
    EXPECT_FALSE(engine::GameObject::FindByPath(root + "/Stars/Star_0/Filled")->activeSelf());
    // The third star, as the numbering starts at zero. Its fill comes on and the fourth stays
    // empty.
    Click(root + "/Stars/Star_2");
    EXPECT_TRUE(send->interactable);
    EXPECT_TRUE(engine::GameObject::FindByPath(root + "/Stars/Star_2/Filled")->activeSelf());
    EXPECT_FALSE(engine::GameObject::FindByPath(root + "/Stars/Star_3/Filled")->activeSelf());
    auto* popup = engine::GameObject::FindByPath(root)->GetComponent<game::StarsPopup>();
    // One name has no underscore and the other has no digits after it, so neither yields an index.
    // The rating keeps the 2 from Star_2, which is the star's number counted from zero and not the
    // count of stars.
    popup->StarClicked("Star");
    popup->StarClicked("Star_x");
    EXPECT_EQ(popup->rating(), 2) << "a star name without a number is ignored";
}

}  // namespace
