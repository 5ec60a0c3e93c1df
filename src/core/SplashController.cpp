/*
 * Starts the opening clip with the component and the closing one on request, both through one
 * helper that warns and plays nothing when the animator or the clip is missing.
 */
#include "core/SplashController.h"

#include "platform/base/Log.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(SplashController)

void SplashController::Start() {
    myAnimator = GetComponent<Animator>();
    OpenSplash();
}

void SplashController::PlayClip(const AnimationClipPtr& clip) {
    // A play method may be called before Start has looked the animator up.
    if (!myAnimator) myAnimator = GetComponent<Animator>();
    if (!myAnimator || !clip) {
        Log::Warning("SplashController on \"" + gameObject().Path() + "\": needs an animator and its clips");
        return;
    }
    myAnimator->Play(clip->name);
}

void SplashController::OpenSplash() { PlayClip(openingAnimation); }
void SplashController::CloseSplash() { PlayClip(closingAnimation); }

}  // namespace game
