// The menu: play once however often it is pressed, the back key under every
// prompt, quitting at once, and every link out behind the grown-up gate.
#include <gtest/gtest.h>

#include <functional>

#include "core/GameManager.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/io/StoredSettings.h"
#include "platform/services/Application.h"
#include "platform/ui/UiText.h"
#include "shell/GrownUpGate.h"
#include "shell/Loading.h"
#include "shell/_1MainMenu.h"
#include "support/ShellFixture.h"

using namespace engine;
using game::GameManager;

namespace {

// Opens the MainMenu scene of the build from a chosen stored state. Results are read from the
// scene's objects, the stored settings, the recorded sounds and the opened links.
class MainMenuTest : public ShellFixture {
protected:
    // The menu as it is after the first run (notice accepted, no advert consent) or on the first run.
    void OpenMenu(bool firstRun = false) {
        // Written before the scene loads, because the menu decides at its start which prompts to
        // show. 100 is the value that accepting the notice stores, and 0 is a stored decline. On a
        // first run neither key is written.
        if (!firstRun) {
            StoredSettings::SetInt("PolicyOff", 100);
            StoredSettings::SetInt("ConsentSet", 0);
        }
        LoadBuildScene("MainMenu");
        Step(1.2f);  // the play button has slid in
    }
    // False covers two cases: no object at the path, and an object that is inactive itself or
    // through a parent.
    bool Active(const char* path) { return Find(path) && Find(path)->activeInHierarchy(); }
    size_t OneShots(const char* clip) { return RecordingAudioBackend::Current()->Count(AudioEvent::Kind::OneShot, clip); }
};

}  // namespace

// Follows one play from press to loading scene. The checks at about 0.7 s and 1.1 s lie on either
// side of the one-second wait, so a scene change that comes too early or too late fails.
TEST_F(MainMenuTest, PlayPressedTwiceGoesOnceThroughTheLoadingSceneToTheFirstRoom) {
    OpenMenu();
    TapUi("Canvas/PlayBtn");
    TapUi("Canvas/PlayBtn");
    EXPECT_TRUE(GameManager::Instance().ForUI);
    EXPECT_EQ(OneShots("sounds/ui/lets_play.wav"), 1u) << "the second press found the menu leaving";
    Step(0.7f);
    EXPECT_EQ(ActiveName(), "MainMenu") << "play waits a second for its clip";
    Step(0.4f);
    EXPECT_EQ(ActiveName(), "Loading");
    EXPECT_EQ(game::Loading::SceneToLoad, 1);
    EXPECT_TRUE(game::Loading::LoadingAd);
    // The flag that turned the second press away must be cleared on leaving. Left set, it would
    // block the next room, where it refuses the settings button and the photo camera.
    EXPECT_FALSE(GameManager::Instance().ForUI);
    EXPECT_EQ(GameManager::Instance().SelectedLevel, 0);
}

TEST_F(MainMenuTest, TheBackKeyOpensTheExitPromptOnlyOnAFreeMenu) {
    struct Case {
        const char* state;
        bool firstRun;
        std::function<void(MainMenuTest&)> setUp;
        bool exitOpens;
    };
    // Only the first row lets the exit prompt open. The last two rows need a first run, since
    // OpenMenu otherwise stores the answers and no notice appears. The final row accepts the
    // notice first, so the back key meets the advert choice that follows it.
    const Case cases[] = {
        {"free menu", false, [](MainMenuTest&) {}, true},
        {"privacy popup open", false, [](MainMenuTest& t) { t.TapUi("Canvas/PolicyBtn"); }, false},
        {"rate popup open", false, [](MainMenuTest& t) { t.TapUi("Canvas/RateusBtn"); }, false},
        {"leaving for the game", false, [](MainMenuTest& t) { t.TapUi("Canvas/PlayBtn"); }, false},
        {"first-run privacy notice", true, [](MainMenuTest&) {}, false},
        {"first-run advert choice", true, [](MainMenuTest& t) { t.TapUi("NoticeCanvas/PrivacyNotice/Accept"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The first row finds a fixture that is already set up, so the teardown comes first.
        // OpenMenu must follow SetUp, because it writes the settings that the menu then reads.
        TearDown();
        SetUp();
        OpenMenu(c.firstRun);
        c.setUp(*this);
        BackKey();
        EXPECT_EQ(Active("Canvas/ExitPopup"), c.exitOpens);
        if (c.exitOpens) {
            BackKey();  // a second press under the open prompt changes nothing
            EXPECT_TRUE(Active("Canvas/ExitPopup"));
            TapUi("Canvas/ExitPopup/NoBtn");
            EXPECT_FALSE(Active("Canvas/ExitPopup"));
            // Declining must give the screen back as well as hide the popup, or the menu would
            // stay blocked.
            EXPECT_FALSE(GameManager::Instance().ForUI);
        }
    }
}

TEST_F(MainMenuTest, YesQuitsAtOnce) {
    OpenMenu();
    BackKey();
    // The touch is sent by hand with exactly one frame after the press and one after the release,
    // so the check falls on the frame that handles the click.
    Input::FingerDown(0, CenterOf("Canvas/ExitPopup/YesBtn"));
    StepFrames(1);
    Input::FingerUp(0, CenterOf("Canvas/ExitPopup/YesBtn"));
    StepFrames(1);
    EXPECT_TRUE(Application::quitRequested()) << "the frame of the click asks to quit, without waiting for the sound";
}

TEST_F(MainMenuTest, ThePrivacyPromptAndTheRatePromptDoNotStackOverEachOther) {
    OpenMenu();
    TapUi("Canvas/PolicyBtn");
    ASSERT_TRUE(Active("Canvas/PrivacyPopup"));
    game::_1MainMenu* menu = Find("Menu")->GetComponent<game::_1MainMenu>();
    // A direct call goes past whatever the open popup covers on the screen, so this shows that the
    // method itself refuses.
    menu->RateUs();  // as a binding of the scene would call it
    EXPECT_FALSE(Active("Canvas/RateusPopup"));
    TapUi("Canvas/PrivacyPopup/PolicyOkBtn");
    EXPECT_FALSE(GameManager::Instance().ForUI);
}

// Goes through the ways to answer the gate: short taps, the right answer released early, a wrong
// answer held fully, and the right answer held fully. Only the last opens a link. The hold needed
// lies between the 2.5 s that fails and the 3.2 s that succeeds.
TEST_F(MainMenuTest, RateNowAsksAGrownUpAndOpensTheStorePageOnlyForAHeldAnswer) {
    OpenMenu();
    TapUi("Canvas/RateusBtn");
    TapUi("Canvas/RateusPopup/RateNow");
    auto* gate = game::GrownUpGate::instance.get();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->isOpen());
    EXPECT_TRUE(Active("Canvas/RateusPopup")) << "the prompt stays open";
    const std::string right = "GateCanvas/Gate/Panel/Answer" + std::to_string(gate->correctAnswerIndex());
    // Picks the next of the four answers and wraps round at the end: a correct index of 3 gives (3
    // + 1) % 4 = 0. The result is always another button than the correct one.
    const std::string wrong = "GateCanvas/Gate/Panel/Answer" + std::to_string((gate->correctAnswerIndex() + 1) % 4);

    for (int i = 0; i < 5; ++i) TapUi(right);  // a child's taps
    Hold(CenterOf(right), 2.5f);               // let go too early
    EXPECT_TRUE(Application::openedUrls().empty());
    Hold(CenterOf(wrong), 3.2f);
    EXPECT_TRUE(Application::openedUrls().empty()) << "a wrong answer held to the end opens nothing";
    EXPECT_TRUE(gate->isOpen());

    // Read again because the question may have changed after the wrong answer, in which case the
    // earlier path would point at a wrong button.
    const std::string nowRight = "GateCanvas/Gate/Panel/Answer" + std::to_string(gate->correctAnswerIndex());
    Hold(CenterOf(nowRight), 3.2f);
    ASSERT_EQ(Application::openedUrls().size(), 1u);
    EXPECT_EQ(Application::openedUrls()[0], "https://play.google.com/store/apps/details?id=com.playhouse.policestation");
    EXPECT_FALSE(gate->isOpen());
}

TEST_F(MainMenuTest, TheMenuNeverDecidesTheAdvertConsentForTheFamily) {
    OpenMenu(/*firstRun=*/true);
    EXPECT_TRUE(game::_1MainMenu::isPolicy);
    EXPECT_EQ(network.initializeCalls(), 0) << "no advert service before the notice is accepted";
    TapUi("NoticeCanvas/PrivacyNotice/Accept");
    EXPECT_EQ(StoredSettings::GetInt("PolicyOff"), 100);
    EXPECT_FALSE(game::_1MainMenu::isPolicy);
    // HasKey is used because 0 is a real answer, a decline, and must be told apart from no answer
    // at all.
    EXPECT_FALSE(StoredSettings::HasKey("ConsentSet"));
    TapUi("ConsentCanvas/ConsentPanel/Yes");  // a child's tap on "personalised" only asks a grown-up
    EXPECT_FALSE(StoredSettings::HasKey("ConsentSet"));
    EXPECT_TRUE(game::GrownUpGate::instance->isOpen());

    // A decline stored earlier survives every later start of the menu.
    TearDown();
    SetUp();
    StoredSettings::SetInt("PolicyOff", 100);
    StoredSettings::SetInt("ConsentSet", 0);
    // The calls from the first half of the test are still in the count, so only the difference is
    // compared: from n, one start of the menu must give n + 1.
    const int before = network.initializeCalls();  // the network object outlives the reset
    LoadBuildScene("MainMenu");
    Step(1.5f);
    // With -1 as the default, a kept decline reads 0 and a lost key reads -1.
    EXPECT_EQ(StoredSettings::GetInt("ConsentSet", -1), 0);
    // A stored decline does not keep the advert service from starting; it is initialized once.
    EXPECT_EQ(network.initializeCalls(), before + 1);
}
