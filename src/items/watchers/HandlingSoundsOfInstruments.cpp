/*
 * Switches an AudioSource by three inputs: whether the object has a child, the sound-effects
 * setting and the manager's panel flag. Update acts on changes only: hasChild remembers occupancy,
 * and checkOnMusicOn is true until an open panel has muted the tune.
 */
#include "items/watchers/HandlingSoundsOfInstruments.h"

#include "core/GameManager.h"
#include "props/PropSound.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(HandlingSoundsOfInstruments)

void HandlingSoundsOfInstruments::Awake() {
    if (!myAudio) myAudio = GetComponent<AudioSource>();
    if (AudioSource* source = myAudio.get()) {
        // An always-running tune may start by itself, so it is silenced by volume; the other kind
        // is kept from starting.
        if (isPlayOnAwake) source->volume = 0;
        else source->playOnAwake = false;
    }
}

void HandlingSoundsOfInstruments::Start() {
    Awake();
    checkOnMusicOn = false;
}

// Volume 1 (and started) or 0 (and stopped); an always-running tune only changes volume.
void HandlingSoundsOfInstruments::Sound(bool on) {
    AudioSource* source = myAudio.get();
    if (!source) return;
    if (!isPlayOnAwake && source->isActiveAndEnabled()) {
        // Play is skipped while the tune runs, so it isn't restarted.
        if (on && !source->isPlaying()) source->Play();
        else if (!on) source->Stop();
    }
    source->volume = on ? 1.0f : 0.0f;
}

void HandlingSoundsOfInstruments::OnEnable() {
    if (gameObject().childCount() == 0) return;
    Sound(PropSound::EffectsOn());
}

void HandlingSoundsOfInstruments::Update() {
    const bool holds = gameObject().childCount() > 0;
    if (!hasChild) {
        if (!holds) return;
        hasChild = true;
        if (PropSound::EffectsOn()) Sound(true);
        // Set even with effects off, so the setting is read again only after the panel has opened
        // and closed.
        checkOnMusicOn = true;
    }
    if (!holds) {
        hasChild = false;
        Sound(false);
        checkOnMusicOn = false;
        return;
    }
    const bool panelOpen = GameManager::Instance().HandlingInstrumentSounds;
    if (checkOnMusicOn && panelOpen) {
        checkOnMusicOn = false;
        // Only the volume drops, so a started tune keeps its place while the panel is open.
        if (myAudio) myAudio->volume = 0;
    }
    if (!checkOnMusicOn && !panelOpen) {
        // The panel closed: follow the setting again (a tune switched on there starts now).
        Sound(PropSound::EffectsOn());
        checkOnMusicOn = true;
    }
}

}  // namespace game
