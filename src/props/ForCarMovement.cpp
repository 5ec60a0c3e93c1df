/*
 * Drives the car between its starting x and kOutsideX with a tween for each direction. A tap
 * starts the way out; Update notices the car outside with the door open and starts CallMe, which
 * waits and brings it back. moving blocks taps during a drive, isOutside marks the far end, and
 * CalledFromOutside keeps a single return pending.
 */
#include "props/ForCarMovement.h"

#include "props/PropSound.h"

#include "platform/scene/Sequence.h"

namespace game {

ENGINE_DEFINE_COMPONENT(ForCarMovement)

using engine::GameObject;
using engine::Ref;
using engine::Tween;
using engine::Vector3;

void ForCarMovement::OnEnable() {
    touch_.Listen(this, [this](Vector3 p) { OnTouchBegin(p); }, [this] { OnTouchEnded(); });
    // A wait cut off by hiding must not leave this set, or Update would start no further return.
    CalledFromOutside = false;
}

void ForCarMovement::OnDisable() {
    touch_.StopListening(this);
    isTapped = false;
}

void ForCarMovement::Start() {
    // The return drive ends here, so it has to be read before the car first moves.
    Xpos = gameObject().localPosition().x;
    myCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    isTapped = moving = isOutside = CalledFromOutside = false;
}

bool ForCarMovement::DoorOpen() const {
    const LockerObject* door = myLocker.get();
    return door && door->CurrentState() == lockerState::open;
}

void ForCarMovement::Spin(float degrees) {
    for (size_t i = 0; i < 2 && i < gameObject().childCount(); ++i) {
        GameObject* wheel = gameObject().GetChild(i);
        // The old spin is killed first, so two endless tweens never turn the same wheel.
        Tween::Kill(wheel);
        const Vector3 e = wheel->eulerAngles();
        // One turn takes 0.5 s, so a drive of 1 s shows two; Incremental carries on from the angle
        // reached.
        Tween::Rotate(wheel, {e.x, e.y, e.z + degrees}, 0.5f, engine::RotateMode::FullTurns)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
}

void ForCarMovement::StopWheels() {
    for (size_t i = 0; i < 2 && i < gameObject().childCount(); ++i) Tween::Kill(gameObject().GetChild(i));
}

void ForCarMovement::OnTouchBegin(Vector3 screenPosition) {
    Vector3 p;
    if (!ContainerTouch::TapPoint(screenPosition, p)) return;
    const engine::BoxCollider2D* box = myCollider.get();
    if (!box || !box->bounds().Contains(p)) return;
    // The flags are raised only for a tap that sends the car off.
    if (!DoorOpen() || moving) return;
    touch_.Claim(true);
    isTapped = true;
    if (LockerObject* door = myLocker.get()) door->SetEnabled(false);
    moving = true;
    PropSound::Effect(SirenSound);
    Spin(360);
    // The tween may finish after the car is gone, so the callback checks a Ref instead of trusting
    // this.
    Ref<ForCarMovement> self = this;
    drive_ = Tween::LocalMoveX(&gameObject(), kOutsideX, kDriveSeconds).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (!self) return;
        self->moving = false;
        self->isOutside = true;
        if (LockerObject* door = self->myLocker.get()) door->SetEnabled(true);
        self->StopWheels();
    });
}

void ForCarMovement::OnTouchEnded() {
    if (!isTapped) return;
    touch_.TouchEnded();
    // The tap stays open while a claim is still held, so a later touch end can try again.
    if (!touch_.claimedCamera() && !touch_.claimedItem()) isTapped = false;
}

void ForCarMovement::Update() {
    if (DoorOpen() && isOutside && !CalledFromOutside) {
        // Set before the wait starts, since Update would otherwise begin another one on the next
        // frame.
        CalledFromOutside = true;
        StartSequence(CallMe());
    }
}

engine::Sequence ForCarMovement::CallMe() {
    co_await engine::Wait(kWaitOutside);
    // The door may have been shut during the wait. Clearing the latch drops this return, and
    // Update starts a fresh 10 s once the door is open again.
    if (!(DoorOpen() && isOutside && CalledFromOutside)) {
        CalledFromOutside = false;
        co_return;
    }
    if (LockerObject* door = myLocker.get()) door->SetEnabled(false);
    moving = true;
    PropSound::Effect(SirenSound);
    Spin(-360);
    Ref<ForCarMovement> self = this;
    drive_ = Tween::LocalMoveX(&gameObject(), Xpos, kDriveSeconds).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (!self) return;
        // isOutside falls in the same callback, so Update does not take the cleared latch as a cue
        // for another return.
        self->CalledFromOutside = false;
        self->moving = false;
        self->isOutside = false;
        if (LockerObject* door = self->myLocker.get()) door->SetEnabled(true);
        self->StopWheels();
    });
}

}  // namespace game
