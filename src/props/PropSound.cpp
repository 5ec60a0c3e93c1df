/*
 * Sets up and drives the props' audio sources. The methods that make a source or start a clip on
 * it put it back in the effects group, so a group set elsewhere does not last.
 */
#include "props/PropSound.h"

#include "core/SoundManager.h"

#include "platform/io/StoredSettings.h"

namespace game {

void PropSound::Effect(const engine::AudioClipPtr& clip) {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEffect(clip);
}

using namespace engine;

// Any stored value other than 1 counts as off.
bool PropSound::EffectsOn() { return StoredSettings::GetInt("Music", 1) == 1; }

// An existing source keeps its own loop and volume settings; the defaults go only to a new one.
AudioSource* PropSound::SourceOn(GameObject& go) {
    AudioSource* source = go.GetComponent<AudioSource>();
    if (!source) {
        source = go.AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->volume = 0.3f;
    }
    // A prop's own sound is an effect, whatever its scene says.
    source->group = AudioGroup::Effects;
    return source;
}

void PropSound::PlayClip(AudioSource& source, const AudioClipPtr& clip) {
    source.clip = clip;
    source.group = AudioGroup::Effects;
    // An inactive source still receives the clip, but playback is not started.
    if (clip && source.isActiveAndEnabled()) source.Play();
}

void PropSound::StopClip(AudioSource& source) {
    if (source.isActiveAndEnabled()) source.Stop();
    source.clip = nullptr;
}

void PropSound::PlayOnce(AudioSource& source, const AudioClipPtr& clip) {
    if (!clip || !source.isActiveAndEnabled()) return;
    source.group = AudioGroup::Effects;
    // PlayOneShot leaves source.clip alone, so a running loop carries on.
    source.PlayOneShot(clip);
}

}  // namespace game
