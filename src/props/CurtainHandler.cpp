/*
 * Opens and closes a curtain by tap or through CurrentState, pairing a sound and a clip with the
 * lock on the areas behind it. Closing locks at once, while opening releases after a short delay.
 * Start measures a tap box for each state and ends closed, and currentState decides which box a
 * later tap is tested against.
 */
#include "props/CurtainHandler.h"

#include "core/SoundManager.h"
#include "platform/anim/Animator.h"
#include "props/ContainerLock.h"

namespace game {

ENGINE_DEFINE_COMPONENT(CurtainHandler)

using engine::Vector3;

namespace {
constexpr float kReleaseDelay = 0.1f;
const char* const kRelease = "UnlockObjects";
}  // namespace

void CurtainHandler::OnEnable() {
    // Otherwise the curtain ignores taps and changes only when CurrentState is called.
    if (isWorkingIndependently) touch_.Listen(this, [this](Vector3 p) { OnTouchBegin(p); }, [this] { OnTouchEnded(); });
}

void CurtainHandler::OnDisable() { touch_.StopListening(this); }

void CurtainHandler::Start() {
    isfirst = false;
    LockObjects();
    if (engine::GameObject* curtain = CurtainObject.get()) {
        // The order matters: the open box is taken at the authored scale, the closed one after the
        // scale is set to 1, both before the close clip is started.
        openStateBound = ContainerTouch::PictureBounds(curtain, isColliderBased);
        curtain->SetLocalScale({1, 1, 1});
        closeStateBound = ContainerTouch::PictureBounds(curtain, isColliderBased);
    }
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(true);
    currentState = curtainState::close;
    CloseTheLocker();
}

void CurtainHandler::CurrentState(curtainState value) {
    currentState = value;
    if (value == curtainState::close) CloseTheLocker();
    else OpenTheLocker();
}

void CurtainHandler::PlayOnCurtain(const engine::AnimationClipPtr& clip) {
    engine::GameObject* curtain = CurtainObject.get();
    if (!clip || !curtain) return;
    if (auto* animator = curtain->GetComponent<engine::Animator>()) animator->Play(clip->name);
}

void CurtainHandler::OpenTheLocker() {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEffect(openingSound);
    PlayOnCurtain(OpenClip);
    // Scheduled under a name so that CloseTheLocker can cancel it. Closing 0.05 s after opening
    // would otherwise lock the items and have them released 0.05 s later.
    Invoke(kRelease, kReleaseDelay, [this] { UnlockObjects(); });
}

void CurtainHandler::CloseTheLocker() {
    // Keeps the close made by Start silent; from then on each close is heard.
    if (isfirst) {
        if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEffect(closingSound);
    } else {
        isfirst = true;
    }
    CancelInvoke(kRelease);  // a quick close: the open's release must not follow
    PlayOnCurtain(CloseClip);
    LockObjects();
}

void CurtainHandler::LockObjects() {
    ContainerLock::Lock(arrayOfAreaUnderConsidration, {.subtree = false, .hide = isToHideAlsoWhenClosed});
}

void CurtainHandler::UnlockObjects() {
    ContainerLock::Release(arrayOfAreaUnderConsidration, {.subtree = false, .hide = isToHideAlsoWhenClosed});
}

void CurtainHandler::OnTouchBegin(Vector3 screenPosition) {
    Vector3 p;
    if (!ContainerTouch::TapPoint(screenPosition, p)) return;
    // One branch, chosen by the state at the start of the tap.
    const bool closed = currentState == curtainState::close;
    if (!(closed ? closeStateBound : openStateBound).Contains(p)) return;
    touch_.Claim(true);
    CurrentState(closed ? curtainState::open : curtainState::close);
}

void CurtainHandler::OnTouchEnded() { touch_.TouchEnded(); }

}  // namespace game
