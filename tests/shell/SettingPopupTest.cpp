// The settings panel in a room: the first run's defaults, switches that
// persist across a restart, quiet loops while open and after closing with the
// effects off, home from the open panel, and the back key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/io/StoredSettings.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiImage.h"
#include "shell/SettingPopup.h"
#include "support/ShellFixture.h"

using namespace engine;
using game::GameManager;
using game::SettingPopup;
using game::SoundManager;

namespace {

// Runs against the Kitchen scene of the build. The helpers look up their objects at each call, so
// the same helper reads the right object before and after the restart in the middle of a test.
class SettingPopupTest : public ShellFixture {
protected:
    // Returns void because ASSERT_NE leaves the enclosing function with a plain return. The panel
    // pointer is fetched again at each call, as the one from before an engine reset belongs to the
    // earlier run.
    void OpenRoom() {
        LoadBuildScene("Kitchen");
        Step(1.0f);  // the room's opening overlay has gone
        panel = SettingPopup::instance.get();
        ASSERT_NE(panel, nullptr);
    }
    float EffectsVolume() { return SoundManager::instance->effectSource->volume; }
    float LoopVolume() { return SoundManager::instance->loopSource->volume; }
    // What the background music sounds at: its group switched by the music switch.
    float MusicVolume() {
        // Checked with each reading: if BgSound were in another group, the volume of the Music
        // group would say nothing about how the music sounds.
        EXPECT_EQ(Find("BgSound")->GetComponent<AudioSource>()->group, AudioGroup::Music);
        return AudioSource::GroupVolume(AudioGroup::Music);
    }
    // Gives the asset path of the picture a switch shows. An image without a sprite gives an empty
    // string, so the comparison fails with a message and no null sprite is read.
    std::string SwitchLook(const char* path) {
        Image* image = Find(path)->GetComponent<Image>();
        return image->sprite ? image->sprite->path : "";
    }
    const char* kOpen = "Settings/Open";
    const char* kEffects = "Settings/Panel/Effects";
    const char* kMusic = "Settings/Panel/Music";
    SettingPopup* panel = nullptr;
};

}  // namespace

TEST_F(SettingPopupTest, TheFirstRunStoresEverySwitchOnAndEveryVolumeIsFull) {
    OpenRoom();
    // The default of -1 is a value no switch stores, so a key that was never written cannot pass
    // for a stored 1.
    for (const char* key : {"IsFirstTime", "Music", "Volume", "Vibration"}) EXPECT_EQ(StoredSettings::GetInt(key, -1), 1) << key;
    EXPECT_EQ(EffectsVolume(), 1.0f);
    EXPECT_EQ(LoopVolume(), 1.0f);
    EXPECT_EQ(MusicVolume(), 1.0f);
}

TEST_F(SettingPopupTest, TheSwitchesPersistAcrossARestart) {
    // The process id keeps test programs running at the same time out of each other's directory.
    // Ids are reused, so a directory left under the same name is removed before the store opens.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("playhouse-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The store has to be open on this directory before the room loads, because opening the room
    // writes the first-run defaults and the taps then write the switches.
    StoredSettings::Open(dir);
    OpenRoom();
    TapUi(kOpen);
    TapUi(kEffects);
    TapUi(kMusic);
    EXPECT_EQ(StoredSettings::GetInt("Music"), 0);
    EXPECT_EQ(StoredSettings::GetInt("Volume"), 0);
    EXPECT_EQ(EffectsVolume(), 0.0f);
    EXPECT_EQ(MusicVolume(), 0.0f);

    // A new run: the store is read back from its file.
    Engine::Reset();
    StoredSettings::Close();
    StoredSettings::Open(dir);
    EngineFixture::SetUp();
    // Installed again after the engine reset and before the room loads, so that the second run
    // starts with the network in place.
    network.Install();
    OpenRoom();
    EXPECT_EQ(EffectsVolume(), 0.0f);
    EXPECT_EQ(LoopVolume(), 0.0f);
    EXPECT_EQ(AudioSource::GroupVolume(AudioGroup::Effects), 0.0f) << "every prop's sound follows the switch";
    EXPECT_EQ(MusicVolume(), 0.0f);
    EXPECT_EQ(SwitchLook(kEffects), "art/ui/sound_off.svg");
    EXPECT_EQ(SwitchLook(kMusic), "art/ui/music_off.svg");
    // The store is reset before its directory is deleted, so the deletion comes after the last use
    // of the files.
    StoredSettings::ResetForTests();
    std::filesystem::remove_all(dir);
}

TEST_F(SettingPopupTest, OpenPausesAndSilencesTheLoopClosingWithEffectsOffKeepsItSilent) {
    OpenRoom();
    TapUi(kOpen);
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(GameManager::Instance().ForUI);
    EXPECT_TRUE(GameManager::Instance().HandlingInstrumentSounds);
    EXPECT_EQ(LoopVolume(), 0.0f);
    TapUi(kEffects);  // effects off
    EXPECT_EQ(LoopVolume(), 0.0f) << "the loop stays quiet while the panel is open";
    TapUi("Settings/Panel/Close");
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // While the panel was open, two causes kept the loop at 0: the panel and the effects switch.
    // Now only the switch is left, so this check shows that closing does not simply turn the loop
    // back to full.
    EXPECT_EQ(LoopVolume(), 0.0f);
    EXPECT_EQ(EffectsVolume(), 0.0f);
    EXPECT_FALSE(GameManager::Instance().ForUI);
    EXPECT_FALSE(GameManager::Instance().HandlingInstrumentSounds);
}

TEST_F(SettingPopupTest, TheOpenButtonWaitsWhileAnotherStateHoldsTheScreen) {
    OpenRoom();
    GameManager::Instance().ForUI = true;  // a lift ride
    TapUi(kOpen);
    EXPECT_FALSE(panel->isOpen());
    // Time still running shows that the refused tap did nothing by halves: opening the panel would
    // have set the scale to 0.
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SettingPopupTest, HomeFromTheOpenPanelLetsTheClickPlayThenGoesToTheMenu) {
    OpenRoom();
    TapUi(kOpen);
    TapUi("Settings/Panel/Home");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The two steps bracket the delay before the scene change: still in the kitchen after 0.15 s,
    // in the menu after 0.35 s. A change to that delay has to stay between them or these steps
    // must follow it.
    Step(0.15f);
    EXPECT_EQ(ActiveName(), "Kitchen");
    Step(0.2f);
    EXPECT_EQ(ActiveName(), "MainMenu");
    EXPECT_FALSE(GameManager::Instance().ForUI);
    EXPECT_FALSE(GameManager::Instance().HandlingInstrumentSounds);
}

TEST_F(SettingPopupTest, TheBackKeyClosesTheOpenPanelAndLeavesTheRoomOnlyWhenClosed) {
    OpenRoom();
    TapUi(kOpen);
    BackKey();
    EXPECT_FALSE(panel->isOpen());
    // Longer than the 0.2 s that the second press needs to reach the station, so a scene change
    // started by the first press would have shown by now.
    Step(0.5f);
    EXPECT_EQ(ActiveName(), "Kitchen") << "the press that closed the panel goes nowhere";
    BackKey();
    Step(0.2f);
    EXPECT_EQ(ActiveName(), "Station") << "the kitchen's way back leads to the station";
}
