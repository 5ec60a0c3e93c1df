// BgSoundController: keeps one background-music object ("BgSound") for the
// whole run. The first scene that carries it starts the music; every later
// scene's copy removes itself, so the music plays on without a break.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class BgSoundController : public engine::Component {
    ENGINE_COMPONENT(BgSoundController)
public:
    // The kept one, or null before any was made.
    static BgSoundController* Instance() { return instance.get(); }
    bool WantsUpdate() const override { return false; }
    void Awake() override;
    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.ResetStatic(&T::instance);
    }

private:
    static inline engine::Ref<BgSoundController> instance;
};

}  // namespace game
