#include "props/PropSound.h"

#include "core/SoundManager.h"

#include "platform/io/StoredSettings.h"

namespace game {

void PropSound::Effect(const engine::AudioClipPtr& clip) {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEffect(clip);
}

using namespace engine;

bool PropSound::EffectsOn() { return StoredSettings::GetInt("Music", 1) == 1; }

AudioSource* PropSound::SourceOn(GameObject& go) {
    if (auto* source = go.GetComponent<AudioSource>()) return source;
    auto* source = go.AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    source->volume = 0.3f;
    return source;
}

void PropSound::PlayClip(AudioSource& source, const AudioClipPtr& clip) {
    source.clip = clip;
    source.mute = !EffectsOn();
    if (clip && source.isActiveAndEnabled()) source.Play();
}

void PropSound::StopClip(AudioSource& source) {
    if (source.isActiveAndEnabled()) source.Stop();
    source.clip = nullptr;
}

void PropSound::PlayOnce(AudioSource& source, const AudioClipPtr& clip) {
    if (!clip || !EffectsOn() || !source.isActiveAndEnabled()) return;
    source.mute = false;
    source.PlayOneShot(clip);
}

void PropSound::Follow(AudioSource& source) {
    const bool mute = !EffectsOn();
    if (source.mute != mute) source.mute = mute;
}

}  // namespace game
