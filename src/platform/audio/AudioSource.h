// AudioSource: plays clips for its object through the current AudioBackend.
//
//     auto* source = go->AddComponent<engine::AudioSource>();
//     source->clip = engine::AudioClip::Load("sounds/radio.ogg");
//     source->loop = true;
//     source->Play();                       // restarts if it was playing
//     source->PlayOneShot(popClip, 0.5f);   // on top, at half the source's volume
//
// Contracts:
//   - Play-on-start: a source with playOnAwake whose object becomes active and
//     enabled with a clip set plays at the end of that frame (the LateFrame
//     phase), if it is still active, enabled, playOnAwake and has a clip then. So a
//     component on the same object that destroys or reconfigures it while it is
//     being created (a duplicate music object removing itself) is heard never.
//     An object activated by a scene load plays at the end of the next frame.
//   - volume, mute, pitch and loop may be changed at any time; a sounding voice
//     takes the new values at the end of the frame. Changing clip affects the
//     next Play only.
//   - isPlaying is about the clip started by Play: true until Stop, Pause, or (not
//     looping) until the clip's length has passed in frame time (AudioBackend.h).
//     One-shots overlap freely and do not count.
//   - Stop and Pause act on one-shots too; disabling the source or deactivating
//     its object stops everything it plays.
//   - Playing on an inactive or disabled source does nothing and logs a warning.
//   - A null clip plays nothing, silently.
//   - Volume groups: every source is in one group, the sound effects unless
//     authored otherwise ("group": "Music" for the background music). Its voices
//     sound at the source's volume times the group's volume. SetGroupVolume
//     reaches every source of the group, those made or added later included;
//     sounding voices take the new volume at the end of the frame, and a voice
//     at group volume 0 plays on silently (a loop keeps its place).
//     Engine::Reset sets every group back to 1.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace engine {

// The volume groups the settings switch: the sound effects (every prop's and
// item's own sources, the interface's clicks) and the background music.
enum class AudioGroup : uint8_t { Effects, Music };

// Authored by name: "Effects" or "Music".
template <>
struct FieldTraits<AudioGroup> {
    static const char* Kind() { return "enum"; }
    static void Load(AudioGroup& v, const json& j, FieldLoadContext& ctx);
    static void Dump(const AudioGroup& v, json& out);
    static void Remap(AudioGroup&, const CloneMap&) {}
};

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    AudioClipPtr clip;
    float volume = 1;         // 0..1 (values outside are clamped when played)
    bool loop = false;
    bool playOnAwake = true;  // play when the object becomes active (see above)
    bool mute = false;        // plays on, silently
    float pitch = 1;          // playback speed, clamped to 0.01..10; also shortens or stretches the clip
    AudioGroup group = AudioGroup::Effects;  // whose volume it follows (see above)

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(clip);
        b.FIELD(volume);
        b.FIELD(loop);
        b.FIELD(playOnAwake);
        b.FIELD(mute);
        b.FIELD(pitch);
        b.FIELD(group);
        b.METHOD(Play);
        b.METHOD(Stop);
        b.METHOD(Pause);
        b.METHOD(UnPause);
    }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

    bool isPlaying() const;
    // Seconds into the clip started by Play (wrapped while looping); 0 when none.
    float time() const;

    // Installs the end-of-frame step (play-on-start, setting changes). Sources
    // install it themselves when first used after Engine::Reset; the program and
    // the test fixture call it so the phase order is fixed. Idempotent.
    static void InstallHook();

    // A group's volume, 0..1 (values outside are clamped, NaN is 0); 1 at start.
    static void SetGroupVolume(AudioGroup group, float volume);
    static float GroupVolume(AudioGroup group);

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    static void LateFrame();
    bool CanPlay(const char* what) const;
    float EffectiveVolume(float scale) const;
    VoiceSettings Settings(float scale, bool oneShot) const;
    void Track();
    // Pushes changed settings to live voices; false when nothing sounds any more.
    bool Sync();

    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    bool awakePlayPending_ = false;
    bool tracked_ = false;
    // Settings last given to the backend.
    float appliedVolume_ = 1, appliedPitch_ = 1, appliedGroupVolume_ = 1;
    bool appliedMute_ = false, appliedLoop_ = false;
};

}  // namespace engine
