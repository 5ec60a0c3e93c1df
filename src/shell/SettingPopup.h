// SettingPopup: the settings button and panel of a room.
//
// Open: the room pauses (time scale 0), its loop and extra sounds go quiet,
// ForUI and HandlingInstrumentSounds are set. Close: time runs again, the loop
// and extra sounds come back if sound effects are on. The two switches flip
// the stored settings "Music" (sound effects) and "Volume" (background music,
// the "BgSound" object), written at once; home leaves for the menu 0.25 s
// later. The first panel ever to start writes the defaults ("IsFirstTime").
// The back key closes an open panel (and does nothing else that frame).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

namespace game {

class SettingPopup : public engine::Component {
    ENGINE_COMPONENT(SettingPopup)
public:
    static inline engine::Ref<SettingPopup> instance;
    engine::Ref<engine::GameObject> SettingPanelPopup;
    engine::Ref<engine::Button> SettingOpenButton;
    engine::Ref<engine::Button> SettingCloseButton;
    engine::Ref<engine::Button> HomeButton;
    engine::Ref<engine::Button> MusicButton;   // the sound-effects switch
    engine::SpritePtr MusicOn, MusicOff;
    engine::Ref<engine::Button> VolumeButton;  // the background-music switch
    engine::SpritePtr VolumeOn, VolumeOff;
    std::vector<engine::Ref<engine::AudioSource>> extraAudio;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(SettingPanelPopup)
            .FIELD(SettingOpenButton)
            .FIELD(SettingCloseButton)
            .FIELD(HomeButton)
            .FIELD(MusicButton)
            .FIELD(MusicOn)
            .FIELD(MusicOff)
            .FIELD(VolumeButton)
            .FIELD(VolumeOn)
            .FIELD(VolumeOff)
            .FIELD(extraAudio);
        b.Method("settingPanelOpen", &T::settingPanelOpen)
            .Method("settingPanelClose", &T::settingPanelClose)
            .Method("MusicBtn", &T::MusicBtn)
            .Method("VolumeBtn", &T::VolumeBtn)
            .Method("HomeBtn", &T::HomeBtn)
            .Method("BackBtnPress", &T::BackBtnPress)
            .Method("waitingforSound", &T::waitingforSound);
        b.ResetStatic(&T::instance).ResetStatic(&T::backKeyFrame);
    }

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;

    void settingPanelOpen();
    void settingPanelClose();
    void MusicBtn();
    void VolumeBtn();
    void HomeBtn();
    void waitingforSound();
    void BackBtnPress();
    bool isOpen() const;

    // The stored switches applied to this scene's sounds: the effect and loop
    // sources of SoundManager ("Music") and "BgSound" ("Volume"). Scenes
    // without a panel (menu, loading) call it on their first frame.
    static void ApplyStoredVolumes();
    // On a back-key frame: closes the open panel and returns true (also for
    // every later ask in the same frame); false when no panel is open.
    static bool BackKeyClosesPanel();
private:
    void ShowSwitch(const engine::Ref<engine::Button>& button, const engine::SpritePtr& look);
    static inline uint64_t backKeyFrame = UINT64_MAX;
};

}  // namespace game
