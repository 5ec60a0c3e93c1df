// PropSound: how the room's props make their own sounds.
//
// Props play on an audio source of their own object (a switch's loop, a
// dripping tap, an instrument's tune). They all follow the sound-effects
// setting, the stored "Music" (1 on, 0 off; a fresh install has no key yet and
// counts as on, because the settings panel writes the first-run values only
// when it first opens).
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"

namespace game {

class PropSound {
public:
    // The sound-effects setting: "Music" is 1, or not stored yet.
    static bool EffectsOn();
    // A one-shot through the room's SoundManager (nothing when the room has none).
    static void Effect(const engine::AudioClipPtr& clip);
    // The object's audio source; when it has none, a new one with play-at-start
    // off, looping on and volume 0.3 (the props' own loops).
    static engine::AudioSource* SourceOn(engine::GameObject& go);
    // Sets the clip and plays it, muted while sound effects are off (so a loop
    // keeps its place and the setting can be followed without restarting it).
    static void PlayClip(engine::AudioSource& source, const engine::AudioClipPtr& clip);
    // Stops the source and clears its clip.
    static void StopClip(engine::AudioSource& source);
    // One play of the clip over whatever the source plays; nothing while sound effects are off.
    static void PlayOnce(engine::AudioSource& source, const engine::AudioClipPtr& clip);
    // Mutes or unmutes a sounding source after the setting.
    static void Follow(engine::AudioSource& source);
};

}  // namespace game
