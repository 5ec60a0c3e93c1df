// ShellSounds: the menu's, doors' and panels' sounds, played on the scene's
// SoundManager effect source (so the effects switch silences them); nothing
// plays in a scene without one.
#pragma once

#include "platform/audio/AudioClip.h"

namespace game {

class ShellSounds {
public:
    static void Play(const engine::AudioClipPtr& clip);
    static void Click();   // buttonClick
    static void Select();  // SelectClick
};

}  // namespace game
