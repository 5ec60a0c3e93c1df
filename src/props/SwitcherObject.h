// SwitcherObject: a tap switch (a light switch, a tap, the blood-pressure
// machine's button). Each tap toggles it between off and on:
//  - object mode: flips every object of arrayOfToTurnOn between shown and
//    hidden, with a loop that runs while on (isParticleLoopBased) or a one-shot
//    per tap;
//  - particle mode: starts and stops arrayOfParticleSystems with tappingSound;
//    without isParticleLoopBased every tap fires one burst whose sound stops
//    after the first system's duration.
// It polls the primary pointer itself and hit-tests its own box collider (made a
// trigger on the first frame), so it hears every press; presses that begin over
// the user interface, while a panel or a mini-game is up or an item is held are
// ignored. Nothing is shown, hidden or played on the first frame: the authored
// look is the starting state. All its sounds follow the sound-effects setting.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"

namespace game {

class SwitcherObject : public engine::Component {
    ENGINE_COMPONENT(SwitcherObject)
public:
    bool isParticleSystemBased = false;
    std::vector<engine::Ref<engine::GameObject>> arrayOfToTurnOn;
    bool isAlreadyOn = false;
    std::vector<engine::Ref<engine::ParticleSystem>> arrayOfParticleSystems;
    bool isParticleLoopBased = true;
    engine::AudioClipPtr tappingSound;
    engine::Ref<engine::AudioSource> audioSourceObject;  // own object's source, made on the first frame if missing
    bool touchCount = true;  // true while off: the next tap turns the switch on
    bool isTapped = false;   // a tap has toggled it; enabling it then restores sound and particles

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(isParticleSystemBased)
            .FIELD(arrayOfToTurnOn)
            .FIELD(isAlreadyOn)
            .FIELD(arrayOfParticleSystems)
            .FIELD(isParticleLoopBased)
            .FIELD(tappingSound)
            .FIELD(touchCount);
        b.Method("CustomCallFromOthers", &T::CustomCallFromOthers);
    }

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // The hit test and toggle of a press at a world position (z ignored).
    void Tapped(engine::Vector3 position);
    // The toggle alone, without hit test or input guard, for other components
    // (the blood-pressure machine turns its switch off with it).
    void CustomCallFromOthers();

private:
    void Up();
    void Toggle();
    engine::Sequence TurnOffSoundAfterTime(float seconds);
    engine::AudioSource* Source();
    engine::SequenceId burstSequence_{};
};

}  // namespace game
