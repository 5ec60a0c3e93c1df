// PropSound: how the room's props make their own sounds.
//
// Props play on an audio source of their own object (a switch's loop, a
// dripping tap, an instrument's tune). Every such source is in the engine's
// sound-effects volume group, which the settings switch after the stored
// "Music" (1 on, 0 off; a fresh install has no key yet and counts as on): a
// source heard while effects are off sounds at volume 0 and keeps its place,
// and a source made later follows the group from its first play. Nothing here
// mutes a source by hand.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"

namespace game {

class PropSound {
public:
    // The sound-effects setting: "Music" is 1, or not stored yet. For the
    // props whose own rules read it (an instrument sets its volume from it).
    static bool EffectsOn();
    // A one-shot through the room's SoundManager (nothing when the room has none).
    static void Effect(const engine::AudioClipPtr& clip);
    // The object's audio source, put in the sound-effects group; when it has
    // none, a new one with play-at-start off, looping on and volume 0.3 (the
    // props' own loops).
    static engine::AudioSource* SourceOn(engine::GameObject& go);
    // Sets the clip and plays it (in the sound-effects group).
    static void PlayClip(engine::AudioSource& source, const engine::AudioClipPtr& clip);
    // Stops the source and clears its clip.
    static void StopClip(engine::AudioSource& source);
    // One play of the clip over whatever the source plays (in the sound-effects group).
    static void PlayOnce(engine::AudioSource& source, const engine::AudioClipPtr& clip);
};

}  // namespace game
