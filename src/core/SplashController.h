// SplashController: the full-screen overlay that opens to reveal the room when
// it starts and closes to cover it before a scene or level change. Its look and
// timing live in the two clips, played as the states named after them.
#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"

namespace game {

class SplashController : public engine::Component {
    ENGINE_COMPONENT(SplashController)
public:
    static inline engine::Ref<SplashController> instance;
    engine::AnimationClipPtr openingAnimation;
    engine::AnimationClipPtr closingAnimation;
    engine::Ref<engine::Animator> myAnimator;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(openingAnimation).FIELD(closingAnimation);
        b.METHOD(OpenSplash).METHOD(CloseSplash);
        b.ResetStatic(&T::instance);
    }
    bool WantsUpdate() const override { return false; }
    void Awake() override { instance = this; }
    void Start() override;
    void OpenSplash();
    void CloseSplash();

private:
    void PlayClip(const engine::AnimationClipPtr& clip);
};

}  // namespace game
