// InteractableEventHandler: beside an item's Interactable (a teapot, a salt
// shaker, the iron): while the item is held it tilts to rotationAngle (0.5 s),
// runs grainPS (pouring water, steam) and loops soundToPlay through the sound
// manager; let go, it tilts back to its first-frame angle (0.2 s) and stops both.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"

namespace game {

class InteractableEventHandler : public engine::Component {
    ENGINE_COMPONENT(InteractableEventHandler)
public:
    float rotationAngle = 0;  // degrees about z while held
    engine::Ref<engine::ParticleSystem> grainPS;  // optional
    engine::AudioClipPtr soundToPlay;             // optional

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(rotationAngle).FIELD(grainPS).FIELD(soundToPlay);
        b.Method("StartEffect", &T::StartEffect);
        b.Method("EndEffect", &T::EndEffect);
    }
    bool WantsUpdate() const override { return false; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void StartEffect();
    void EndEffect();

    float initialAngleDegrees() const { return initialAngle; }

private:
    float initialAngle = 0;  // z angle of the world rotation on the first frame, 0..360
};

}  // namespace game
