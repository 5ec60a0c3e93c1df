/*
 * Looks up the current SoundManager on each call and passes it a clip: the caller's own, or one
 * the manager holds for clicks and selections.
 */
#include "shell/ShellSounds.h"

#include "core/SoundManager.h"

namespace game {

void ShellSounds::Play(const engine::AudioClipPtr& clip) {
    if (SoundManager* s = SoundManager::instance.get()) s->PlayEffect(clip);
}

void ShellSounds::Click() {
    if (SoundManager* s = SoundManager::instance.get()) s->PlayEffect(s->buttonClick);
}

void ShellSounds::Select() {
    if (SoundManager* s = SoundManager::instance.get()) s->PlayEffect(s->SelectClick);
}

}  // namespace game
