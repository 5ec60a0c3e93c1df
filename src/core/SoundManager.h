// SoundManager: the room's sound effects and its one looping sound, plus the
// standard clips of the interface and the mini-games. One per scene.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace game {

class SoundManager : public engine::Component {
    ENGINE_COMPONENT(SoundManager)
public:
    static inline engine::Ref<SoundManager> instance;
    engine::Ref<engine::AudioSource> effectSource;  // one-shot effects; several may overlap
    engine::Ref<engine::AudioSource> loopSource;    // one looping clip at a time
    engine::AudioClipPtr buttonClick;
    engine::AudioClipPtr SelectClick;
    engine::AudioClipPtr hitPSEffect;
    std::vector<engine::AudioClipPtr> arrayOfCheerUps;
    engine::AudioClipPtr LetsPlay;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(effectSource)
            .FIELD(loopSource)
            .FIELD(buttonClick)
            .FIELD(SelectClick)
            .FIELD(hitPSEffect)
            .FIELD(arrayOfCheerUps)
            .FIELD(LetsPlay);
        b.METHOD(PlayCherUp);
        b.METHOD(StopLoop);
        b.ResetStatic(&T::instance);
    }
    bool WantsUpdate() const override { return false; }
    void Awake() override { instance = this; }

    // Plays x once on effectSource, over whatever plays; a null clip plays nothing.
    void PlayEffect(const engine::AudioClipPtr& x);
    // Makes x the loop and starts it, replacing the loop that was playing.
    void PlayLoop(const engine::AudioClipPtr& x);
    void StopLoop();
    // One of the cheers, drawn uniformly, and the hit effect.
    void PlayCherUp();
};

}  // namespace game
