// ElevatorHandling: the lift between the levels of a room (the station's
// lobby, cells and gym). An openable container: a tap on its door opens or
// shuts it; a character dragged onto its placing area rides along when the up
// or down button is pressed.
//
// A ride (GoingUp / GoingDown): the door shuts, 1 s later the transition
// overlay covers the screen, 0.5 s after that the next level is shown, the
// rider on the first point is set down at that level's lift spot (and lands on
// whatever lies there), the camera moves there; 0.1 s later the overlay lifts
// and 1 s after that the level left behind is hidden and the ride's input lock
// ends. A ride past the top or below the bottom level is refused before
// anything changes.
//
// The ride runs on the scene root (it stays active while the levels switch), so
// its end, which lowers exactly the flags the ride raised (RideHold), always
// comes. The lift takes taps (GameManager::ForLift) once the rating prompt,
// offered 2 s after a lift is enabled, has finished its flow.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "props/ContainerTouch.h"

namespace game {

enum class LiftStatus : int32_t { open = 0, close = 1 };
constexpr int EnumValueCount(LiftStatus) { return 2; }  // a file may give only these (Fields.h)

class ElevatorHandling : public engine::Component {
    ENGINE_COMPONENT(ElevatorHandling)
public:
    // ---- state ----
    LiftStatus currentState = LiftStatus::open;
    // ---- authored ----
    std::vector<engine::Ref<engine::Collider2D>> arrayOfAreaUnderConsidration;  // the first point carries the rider
    bool isWorkingIndependently = true;
    // ---- state ----
    engine::Bounds LiftBounds;
    bool isLiftTapped = false;
    // ---- authored ----
    engine::Ref<engine::Collider2D> UpButton;
    engine::Ref<engine::Collider2D> DownButton;
    // ---- state ----
    engine::Bounds UpButtonBounds;
    engine::Bounds DownButtonBounds;
    // ---- authored ----
    engine::AnimationClipPtr clipsOnOpen;
    engine::AnimationClipPtr clipsOnClose;
    engine::AudioClipPtr openingSound;  // a button press
    engine::AudioClipPtr ElevatorDoor;  // the door

    // Lifts waiting out their 2 s before the rating prompt (a ride's end leaves
    // the lift deaf while one does).
    static inline int waitingForPrompt = 0;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(arrayOfAreaUnderConsidration)
            .FIELD(isWorkingIndependently)
            .FIELD(UpButton)
            .FIELD(DownButton)
            .FIELD(clipsOnOpen)
            .FIELD(clipsOnClose)
            .FIELD(openingSound)
            .FIELD(ElevatorDoor);
        b.METHOD(OpenTheLocker);
        b.METHOD(CloseTheLocker);
        b.METHOD(LockObjects);
        b.STATIC(waitingForPrompt);
    }
    bool WantsUpdate() const override { return false; }

    LiftStatus CurrentState() const { return currentState; }
    void CurrentState(LiftStatus value);
    void OpenTheLocker();
    void CloseTheLocker();
    void LockObjects();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    bool riding() const { return riding_; }

private:
    void UnlockObjects();
    bool GoingUp();
    bool GoingDown();
    bool Ride(int step);
    void WaitForAnimation();
    void OnTouchBegin(engine::Vector3 screenPosition);
    void OnTouchEnded();
    engine::Sequence DelayToOn();
    static engine::Sequence CallSplash(engine::Ref<ElevatorHandling> lift);

    ContainerTouch touch_;
    engine::TweenRef upPulse_, downPulse_;
    bool waiting_ = false;  // counted in waitingForPrompt
    bool riding_ = false;
};

}  // namespace game
