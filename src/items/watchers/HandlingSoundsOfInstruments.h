// HandlingSoundsOfInstruments: on an instrument's stand (the guitar, the baja):
// its tune sounds while something rests on the stand, follows the
// sound-effects setting, and is muted while the settings panel is open.
// With isPlayOnAwake the tune runs all the time and only its volume switches
// (0 or 1); without, the source is started and stopped.
// The source is taken (and an always-running tune muted) when the stand is
// created, so a stand that starts empty is never heard, whenever its level is
// shown.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace game {

class HandlingSoundsOfInstruments : public engine::Component {
    ENGINE_COMPONENT(HandlingSoundsOfInstruments)
public:
    engine::Ref<engine::AudioSource> myAudio;  // none: the source on the same object
    bool isPlayOnAwake = true;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(myAudio).FIELD(isPlayOnAwake);
    }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    bool holding() const { return hasChild; }

private:
    void Sound(bool on);
    bool hasChild = false;
    bool checkOnMusicOn = false;
};

}  // namespace game
