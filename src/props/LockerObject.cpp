/*
 * Keeps a container's state and its guarded items in step. The early press handler and the
 * ordinary one both go through the CurrentState setter, which stores the state and then opens or
 * closes. Opening only schedules UnlockObjects, by a named Invoke or at the end of the turn, while
 * closing cancels that release and locks at once. In angle mode, stop shuts out taps from the
 * accepted tap until the turn's callback clears it. pressTaken_ carries word of a handled press
 * from the first handler to the second.
 */
#include "props/LockerObject.h"

#include "core/MainScript.h"
#include "core/SoundManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "props/ContainerLock.h"

namespace game {

ENGINE_DEFINE_COMPONENT(LockerObject)

using engine::Bounds;
using engine::GameObject;
using engine::Ref;
using engine::Tween;
using engine::Vector3;

namespace {
constexpr float kReleaseDelay = 0.1f;  // seconds from an image-mode open to the release
constexpr float kTurnSeconds = 1.0f;   // a door's turn
// Invoke and CancelInvoke find the waiting release by this name, so both must use the same one.
const char* const kRelease = "UnlockObjects";
constexpr int kLeafKey = 1;  // the open leaf's early press handler

void PlayEffect(const engine::AudioClipPtr& clip) {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEffect(clip);
}
}  // namespace

void LockerObject::OnEnable() {
    if (!isWorkingIndependently) return;
    touch_.Listen(this, [this](Vector3 p) { OnTouchBegin(p); }, [this] { OnTouchEnded(); });
    // Open, a turned leaf stands over the items inside (a loaf in the oven): a press on the
    // leaf is heard before the drag controller, so it shuts the door (which locks the items
    // in) instead of lifting the item reached through the leaf.
    if (isAngleBased) MainScript::OnMouseDown.AddFirst(this, [this](Vector3 p) { OnPressBeforeItems(p); }, kLeafKey);
}

// Removes both listeners without looking at the mode flags, so a flag changed while the locker is
// enabled cannot skip a removal.
void LockerObject::OnDisable() {
    MainScript::OnMouseDown.Remove(this, kLeafKey);
    touch_.StopListening(this);
}

// Takes the press only when the door is open and at rest; otherwise OnTouchBegin decides. The flag
// is cleared first, so a mark left by an earlier press cannot swallow this one.
void LockerObject::OnPressBeforeItems(Vector3 screenPosition) {
    pressTaken_ = false;
    if (currentState != lockerState::open || stop) return;
    Vector3 p;
    if (!ContainerTouch::TapPoint(screenPosition, p)) return;
    const auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
    if (!box || !box->bounds().Contains(p)) return;
    pressTaken_ = true;
    touch_.Claim(false);
    // Set before the turn starts, because the turn's completion is what clears it.
    stop = true;
    CurrentState(lockerState::close);
}

// The order matters: the closed angle and the pictures' tap areas are read before CloseTheLocker
// starts a turn or deactivates the open pictures. With isfirst false, that first close skips the
// sound and only sets the flag.
void LockerObject::Start() {
    defaultRotationY = gameObject().eulerAngles().y;
    isfirst = false;
    openStateBound.assign(OpenStateImage.size(), Bounds{});
    LockObjects();
    if (!isAngleBased) {
        for (size_t i = 0; i < OpenStateImage.size(); ++i)
            openStateBound[i] = ContainerTouch::PictureBounds(OpenStateImage[i].get(), isColliderBased);
        closeStateBound = ContainerTouch::PictureBounds(CloseStateImage.get(), isColliderBased);
    }
    currentState = lockerState::close;
    CloseTheLocker();
}

void LockerObject::CurrentState(lockerState value) {
    currentState = value;
    if (value == lockerState::close) CloseTheLocker();
    else OpenTheLocker();
}

void LockerObject::OpenTheLocker() {
    PlayEffect(openingSound);
    if (!isAngleBased) {
        if (GameObject* closed = CloseStateImage.get()) closed->SetActive(false);
        for (const Ref<GameObject>& open : OpenStateImage)
            if (GameObject* go = open.get()) go->SetActive(true);
        Invoke(kRelease, kReleaseDelay, [this] { UnlockObjects(); });
        return;
    }
    // Ends the turn under way, so that two tweens never drive the same angle.
    turn_.Kill();
    const Vector3 e = gameObject().eulerAngles();
    // The callback tests this Ref because the locker may be gone when the turn ends.
    Ref<LockerObject> self = this;
    turn_ = Tween::LocalRotate(&gameObject(), {e.x, rotationAngleY, e.z}, kTurnSeconds).OnComplete([self] {
        if (!self) return;
        self->UnlockObjects();
        self->stop = false;
    });
}

void LockerObject::CloseTheLocker() {
    if (isfirst) PlayEffect(closingSound);
    else isfirst = true;
    // Must come before locking. If an image-mode locker opens at 0 s and closes at 0.05 s, the
    // release due at 0.1 s would otherwise free the items behind the closed picture.
    CancelPendingRelease();
    LockObjects();
    if (!isAngleBased) {
        for (const Ref<GameObject>& open : OpenStateImage)
            if (GameObject* go = open.get()) go->SetActive(false);
        if (GameObject* closed = CloseStateImage.get()) closed->SetActive(true);
        return;
    }
    const Vector3 e = gameObject().eulerAngles();
    Ref<LockerObject> self = this;
    turn_ = Tween::LocalRotate(&gameObject(), {e.x, defaultRotationY, e.z}, kTurnSeconds).OnComplete([self] {
        if (self) self->stop = false;
    });
}

void LockerObject::CancelPendingRelease() {
    CancelInvoke(kRelease);
    turn_.Kill();  // an open turn's end would release the items
}

// Uses the same options as UnlockObjects, so a release covers the same subtree and undoes the same
// hiding.
void LockerObject::LockObjects() {
    ContainerLock::Lock(arrayOfAreaUnderConsidration, {.subtree = true, .hide = isToHideAlsoWhenClosed});
}

void LockerObject::UnlockObjects() {
    ContainerLock::Release(arrayOfAreaUnderConsidration, {.subtree = true, .hide = isToHideAlsoWhenClosed});
}

void LockerObject::OnTouchBegin(Vector3 screenPosition) {
    if (pressTaken_) {
        pressTaken_ = false;
        return;
    }
    Vector3 p;
    if (!ContainerTouch::TapPoint(screenPosition, p)) return;
    if (isAngleBased) {
        const auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
        if (!box || !box->bounds().Contains(p)) return;
        // Claimed before stop is tested, so a tap on a turning door is still taken although it
        // changes nothing.
        touch_.Claim(false);
        if (stop) return;
        stop = true;
        CurrentState(currentState == lockerState::open ? lockerState::close : lockerState::open);
        return;
    }
    // One branch, chosen by the state at the start of the tap.
    if (currentState == lockerState::open) {
        // Any number of overlapping open pictures under the finger still gives one close.
        bool hit = false;
        for (const Bounds& b : openStateBound) hit = hit || b.Contains(p);
        if (!hit) return;
        touch_.Claim(true);
        CurrentState(lockerState::close);
    } else if (closeStateBound.Contains(p)) {
        touch_.Claim(true);
        CurrentState(lockerState::open);
    }
}

void LockerObject::OnTouchEnded() { touch_.TouchEnded(); }

}  // namespace game
