// The settings panel in a room: the first run's defaults, switches that
// persist across a restart, quiet loops while open and after closing with the
// effects off, home from the open panel, and the back key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/io/StoredSettings.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiImage.h"
#include "shell/SettingPopup.h"
#include "support/ShellFixture.h"

using namespace engine;
using game::GameManager;
using game::SettingPopup;
using game::SoundManager;

namespace {

class SettingPopupTest : public ShellFixture {
protected:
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
        EXPECT_EQ(Find("BgSound")->GetComponent<AudioSource>()->group, AudioGroup::Music);
        return AudioSource::GroupVolume(AudioGroup::Music);
    }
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
    for (const char* key : {"IsFirstTime", "Music", "Volume", "Vibration"}) EXPECT_EQ(StoredSettings::GetInt(key, -1), 1) << key;
    EXPECT_EQ(EffectsVolume(), 1.0f);
    EXPECT_EQ(LoopVolume(), 1.0f);
    EXPECT_EQ(MusicVolume(), 1.0f);
}

TEST_F(SettingPopupTest, TheSwitchesPersistAcrossARestart) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("playhouse-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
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
    network.Install();
    OpenRoom();
    EXPECT_EQ(EffectsVolume(), 0.0f);
    EXPECT_EQ(LoopVolume(), 0.0f);
    EXPECT_EQ(AudioSource::GroupVolume(AudioGroup::Effects), 0.0f) << "every prop's sound follows the switch";
    EXPECT_EQ(MusicVolume(), 0.0f);
    EXPECT_EQ(SwitchLook(kEffects), "art/ui/sound_off.svg");
    EXPECT_EQ(SwitchLook(kMusic), "art/ui/music_off.svg");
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
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SettingPopupTest, HomeFromTheOpenPanelLetsTheClickPlayThenGoesToTheMenu) {
    OpenRoom();
    TapUi(kOpen);
    TapUi("Settings/Panel/Home");
    EXPECT_EQ(Time::timeScale(), 1.0f);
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
    Step(0.5f);
    EXPECT_EQ(ActiveName(), "Kitchen") << "the press that closed the panel goes nowhere";
    BackKey();
    Step(0.2f);
    EXPECT_EQ(ActiveName(), "Station") << "the kitchen's way back leads to the station";
}

// The stored sound-effects switch ("Music") reaches every effect of the room from the start: a prop's
// loop started by a tap and a source made after the room was built; a flip in the panel turns both.
TEST_F(SettingPopupTest, EveryEffectFollowsTheStoredSwitchLoopsAndLateSourcesIncluded) {
    struct Case {
        int stored;
        float heard, heardAfterFlip;
    };
    // What a voice of the source sounds at now: its last Play or Change.
    auto now = [](const std::string& source) {
        float v = -1;
        for (const AudioEvent& e : RecordingAudioBackend::Current()->events())
            if (e.source == source && (e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::Change)) v = e.volume;
        return v;
    };
    for (const Case c : {Case{1, 1.0f, 0.0f}, Case{0, 0.0f, 1.0f}}) {
        SCOPED_TRACE("stored Music " + std::to_string(c.stored));
        StoredSettings::SetInt("IsFirstTime", 1);
        StoredSettings::SetInt("Music", c.stored);
        StoredSettings::SetInt("Volume", 1);
        OpenRoom();
        ASSERT_NE(RecordingAudioBackend::Current(), nullptr);
        EXPECT_EQ(AudioSource::GroupVolume(AudioGroup::Effects), c.heard);

        GameObject* sink = Find("Level0/SinkTap");
        const Vector3 at = Camera::main()->WorldToScreenPoint(sink->GetComponent<BoxCollider2D>()->bounds().center);
        Tap({at.x, at.y});
        StepFrames(2);
        auto* water = sink->GetComponent<AudioSource>();
        ASSERT_NE(water, nullptr);
        ASSERT_TRUE(water->isPlaying()) << "the tap's water runs";
        EXPECT_TRUE(water->loop);
        EXPECT_FLOAT_EQ(now(sink->Path()), water->volume * c.heard);

        GameObject* radio = GameObject::Create("Radio");
        auto* late = radio->AddComponent<AudioSource>();
        late->clip = AudioClip::Generated("tune", 30.0f);
        late->loop = true;
        late->volume = 0.5f;
        late->Play();
        StepFrames(1);
        EXPECT_FLOAT_EQ(now(radio->Path()), 0.5f * c.heard);

        TapUi(kOpen);
        TapUi(kEffects);
        TapUi("Settings/Panel/Close");
        StepFrames(2);
        EXPECT_TRUE(water->isPlaying()) << "silenced or brought back, never stopped";
        EXPECT_FLOAT_EQ(now(sink->Path()), water->volume * c.heardAfterFlip);
        EXPECT_FLOAT_EQ(now(radio->Path()), 0.5f * c.heardAfterFlip);

        Engine::Reset();
        StoredSettings::ResetForTests();
        EngineFixture::SetUp();
        network.Install();
    }
}
