/*
 * Runs the pause-and-settings panel of a room and turns two stored on/off switches into sound
 * volumes. The switch handlers flip a stored value, apply it to the audio groups and swap the
 * button's picture; opening and closing only mute and restore the room's own sources. The key
 * names are easy to misread: "Music" governs the effects and "Volume" the background music.
 * GameManager's ForUI acts as a shared lock, taken on opening and released on every way out.
 */
#include "shell/SettingPopup.h"

#include "core/BgSoundController.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "platform/input/Input.h"
#include "platform/io/StoredSettings.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiImage.h"
#include "shell/SceneExit.h"
#include "shell/ShellSounds.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(SettingPopup)

namespace {

// A key that was never written counts as on, because the default is 1. A stored value other than 1
// gives 0.
float On(const char* key) { return StoredSettings::GetInt(key, 1) == 1 ? 1.0f : 0.0f; }

// The group volume is set first, so it applies even in a scene without a SoundManager; the early
// return skips just that manager's two sources.
void SetEffects(float volume) {
    // Every effect of the game (props, mini-games, voices), and the room's two sources.
    AudioSource::SetGroupVolume(AudioGroup::Effects, volume);
    SoundManager* s = SoundManager::instance.get();
    if (!s) return;
    if (AudioSource* a = s->effectSource.get()) a->volume = volume;
    if (AudioSource* a = s->loopSource.get()) a->volume = volume;
}

// Prefers the object that owns the controller instance and searches the scene by path only when
// there is none. The result is null if neither is found or the object has no AudioSource.
AudioSource* BgSound() {
    GameObject* go = nullptr;
    if (BgSoundController* kept = BgSoundController::Instance()) go = kept->owner();
    if (!go) go = GameObject::FindByPath("BgSound");
    return go ? go->GetComponent<AudioSource>() : nullptr;
}

// The music group carries "BgSound"; its own authored volume (the music's place
// under the effects) is kept, the group switches it on and off.
void SetMusic(float volume) {
    AudioSource::SetGroupVolume(AudioGroup::Music, volume);
    if (AudioSource* a = BgSound()) a->group = AudioGroup::Music;
}

// Returns the new value, which callers use both as the volume and to pick the picture. A missing
// key reads as 1, so its first flip stores 0.
int Flip(const char* key) {
    const int now = StoredSettings::GetInt(key, 1) == 1 ? 0 : 1;
    StoredSettings::SetInt(key, now);
    return now;
}

}  // namespace

void SettingPopup::ApplyStoredVolumes() {
    if (StoredSettings::GetInt("IsFirstTime", 0) != 1) return;  // first run: everything stays on
    SetEffects(On("Music"));
    SetMusic(On("Volume"));
}

// Doesn't test the key itself, so call it only on a back-key frame. Several scripts may ask in one
// frame: if the first ask closes the panel in frame 500, a second ask in frame 500 finds it closed
// but still gets true from the stamp, and so knows the key is used up.
bool SettingPopup::BackKeyClosesPanel() {
    if (backKeyFrame == Time::frameCount()) return true;
    SettingPopup* p = instance.get();
    if (!p || !p->isOpen()) return false;
    backKeyFrame = Time::frameCount();
    p->settingPanelClose();
    return true;
}

// The picture goes on the button's target graphic, or on its own Image if no target is set. A null
// look leaves the present picture in place.
void SettingPopup::ShowSwitch(const Ref<Button>& button, const SpritePtr& look) {
    Button* b = button.get();
    if (!b) return;
    Image* image = b->targetGraphic ? b->targetGraphic.get() : b->GetComponent<Image>();
    if (image && look) image->sprite = look;
}

void SettingPopup::Start() {
    if (GameObject* p = SettingPanelPopup.get()) p->SetActive(false);
    if (Button* b = SettingCloseButton.get()) b->interactable = false;
    auto bind = [this](const Ref<Button>& button, void (SettingPopup::*fn)()) {
        if (Button* b = button.get()) b->onClick.AddListener(this, [this, fn] { (this->*fn)(); });
    };
    bind(SettingOpenButton, &SettingPopup::settingPanelOpen);
    bind(SettingCloseButton, &SettingPopup::settingPanelClose);
    bind(MusicButton, &SettingPopup::MusicBtn);
    bind(VolumeButton, &SettingPopup::VolumeBtn);
    bind(HomeButton, &SettingPopup::HomeBtn);
    if (Button* b = SettingOpenButton.get()) b->interactable = true;

    // A value of 1 means the defaults have already been written. Only then are the pictures set
    // from storage; on the first run both switches are on and the buttons keep their authored
    // pictures.
    if (StoredSettings::GetInt("IsFirstTime", 0) == 1) {
        const float music = On("Music"), volume = On("Volume");
        SetEffects(music);
        ShowSwitch(MusicButton, music > 0 ? MusicOn : MusicOff);
        SetMusic(volume);
        ShowSwitch(VolumeButton, volume > 0 ? VolumeOn : VolumeOff);
    } else {
        StoredSettings::SetInt("IsFirstTime", 1);
        StoredSettings::SetInt("Music", 1);
        StoredSettings::SetInt("Volume", 1);
        StoredSettings::SetInt("Vibration", 1);
        SetEffects(1);
        SetMusic(1);
    }
}

void SettingPopup::Update() {
    if (Input::backKeyDown()) BackKeyClosesPanel();
}

// Reads the panel's own active flag, so a panel that isn't set counts as closed.
bool SettingPopup::isOpen() const {
    const GameObject* p = SettingPanelPopup.get();
    return p && p->activeSelf();
}

void SettingPopup::settingPanelOpen() {
    GameManager& g = GameManager::Instance();
    // Another prompt holding ForUI blocks the panel, and so does the panel itself when it's
    // already open.
    if (g.ForUI) return;
    if (GameObject* p = SettingPanelPopup.get()) p->SetActive(true);
    if (Button* b = SettingCloseButton.get()) b->interactable = true;
    ShellSounds::Click();
    if (SoundManager* s = SoundManager::instance.get(); s && s->loopSource) s->loopSource->volume = 0;
    g.ForUI = true;
    g.HandlingInstrumentSounds = true;
    Time::SetTimeScale(0);
    for (auto& a : extraAudio)
        if (AudioSource* src = a.get()) src->volume = 0;
}

void SettingPopup::settingPanelClose() {
    Time::SetTimeScale(1);
    ShellSounds::Click();
    // Read again from storage instead of remembered from opening, so a flip made while the panel
    // was open decides whether the sounds return at 1 or stay at 0.
    const float music = On("Music");
    if (SoundManager* s = SoundManager::instance.get(); s && s->loopSource) s->loopSource->volume = music;
    for (auto& a : extraAudio)
        if (AudioSource* src = a.get()) src->volume = music;
    GameManager& g = GameManager::Instance();
    g.ForUI = false;
    g.HandlingInstrumentSounds = false;
    if (Button* b = SettingCloseButton.get()) b->interactable = false;
    if (GameObject* p = SettingPanelPopup.get()) p->SetActive(false);
}

void SettingPopup::MusicBtn() {
    ShellSounds::Click();
    const int now = Flip("Music");
    // This also raises the loop source, which is why it has to be muted again below. The volumes
    // of extraAudio aren't set here; they follow the switch when the panel closes.
    SetEffects(static_cast<float>(now));
    // The room's loop stays quiet while the panel is open; closing brings it back.
    if (SoundManager* s = SoundManager::instance.get(); s && s->loopSource && isOpen()) s->loopSource->volume = 0;
    ShowSwitch(MusicButton, now ? MusicOn : MusicOff);
}

void SettingPopup::VolumeBtn() {
    ShellSounds::Click();
    const int now = Flip("Volume");
    SetMusic(static_cast<float>(now));
    ShowSwitch(VolumeButton, now ? VolumeOn : VolumeOff);
}

void SettingPopup::HomeBtn() {
    ShellSounds::Click();
    // This way out doesn't pass through settingPanelClose, so it has to lift the pause itself.
    Time::SetTimeScale(1);
    GameManager::Instance().ForUI = false;
    // The method is found by its name, the string that Describe registers, so a rename must change
    // both.
    Invoke("waitingforSound", 0.25f);
}

void SettingPopup::waitingforSound() {
    // ForUI has been free during the 0.25 s delay, so something may have taken it again; it's
    // released once more before the scene changes.
    GameManager::Instance().ForUI = false;
    SceneExit::LoadNow(0);
}

void SettingPopup::BackBtnPress() {
    ShellSounds::Click();
    GameManager::Instance().ForUI = false;
    SceneExit::LoadNow(1);
}

}  // namespace game
