/*
 * Plays one-shots through one source and a single replaceable loop through another, doing nothing
 * when the source needed is unset.
 */
#include "core/SoundManager.h"

#include "platform/base/Random.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(SoundManager)

void SoundManager::PlayEffect(const AudioClipPtr& x) {
    if (!x || !effectSource) return;
    effectSource->PlayOneShot(x);
}

void SoundManager::PlayLoop(const AudioClipPtr& x) {
    if (!loopSource) return;
    loopSource->Stop();
    loopSource->clip = x;
    // A null clip leaves the loop stopped.
    if (x) loopSource->Play();
}

void SoundManager::StopLoop() {
    if (!loopSource) return;
    loopSource->Stop();
    loopSource->clip = nullptr;
}

void SoundManager::PlayCherUp() {
    // With no cheers there is no index to draw; the hit effect still plays.
    if (!arrayOfCheerUps.empty())
        PlayEffect(arrayOfCheerUps[static_cast<size_t>(Random::Range(0, static_cast<int>(arrayOfCheerUps.size())))]);
    PlayEffect(hitPSEffect);
}

}  // namespace game
