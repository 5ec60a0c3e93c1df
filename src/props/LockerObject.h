// LockerObject: a container the player opens and closes with a tap — a
// cupboard door, the fridge, the oven door, the police car's door — guarding
// the placing areas it lists (ContainerLock).
//
// Two modes (isAngleBased):
//   - angle mode: the locker's own object is the door; it carries a box
//     collider, its tap area. Opening turns it about y to rotationAngleY over
//     1 s, closing back to the angle it had on the first frame. Taps while it
//     turns change nothing (stop).
//   - image mode: one closed picture (CloseStateImage) and one or more open
//     pictures (OpenStateImage); their tap areas are measured on the first frame.
//
// Every locker starts closed, silently, with its items locked. Opening plays
// openingSound and releases the items 0.1 s later (image mode) or when the
// door's turn ends (angle mode); closing locks at once and plays closingSound
// (from the second close on). A close cancels a release still waiting, so a
// quick close never leaves draggable items in a shut container.
//
// A tap is read against the state the locker had when the touch began, so
// one tap where the open and closed tap areas overlap toggles once.
//
// With isWorkingIndependently the locker listens to the scene root's touches
// (MainScript::OnMouseDown / OnMouseEnded) while enabled; otherwise only code
// opens and closes it (the CurrentState setter).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "props/ContainerTouch.h"

namespace game {

enum class lockerState : int32_t { open = 0, close = 1 };
constexpr int EnumValueCount(lockerState) { return 2; }  // a file may give only these (Fields.h)

class LockerObject : public engine::Component {
    ENGINE_COMPONENT(LockerObject)
public:
    lockerState currentState = lockerState::open;  // read and written through CurrentState
    // ---- authored ----
    std::vector<engine::Ref<engine::Collider2D>> arrayOfAreaUnderConsidration;  // the guarded areas
    bool isToHideAlsoWhenClosed = false;  // closing also hides the areas and what is on them
    bool isWorkingIndependently = true;   // listens to taps itself
    bool isAngleBased = true;             // angle mode (a turning door) or image mode (pictures)
    float rotationAngleY = 0;             // degrees: y Euler angle of the open door
    // ---- state ----
    float defaultRotationY = 0;  // degrees: the door's y angle on the first frame (closed)
    bool stop = false;           // angle mode: the door is turning
    // ---- authored ----
    std::vector<engine::Ref<engine::GameObject>> OpenStateImage;  // pictures while open (image mode)
    engine::Ref<engine::GameObject> CloseStateImage;              // picture while closed (image mode)
    // ---- state ----
    std::vector<engine::Bounds> openStateBound;  // tap area of each open picture
    engine::Bounds closeStateBound;              // tap area of the closed picture
    // ---- authored ----
    bool isColliderBased = false;        // tap areas from the pictures' 2D colliders, not their sprites
    engine::AudioClipPtr openingSound;   // every open
    engine::AudioClipPtr closingSound;   // every close but the first
    // ---- state ----
    bool isfirst = false;  // the first close (on the first frame) has run

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(arrayOfAreaUnderConsidration)
            .FIELD(isToHideAlsoWhenClosed)
            .FIELD(isWorkingIndependently)
            .FIELD(isAngleBased)
            .FIELD(rotationAngleY)
            .FIELD(OpenStateImage)
            .FIELD(CloseStateImage)
            .FIELD(isColliderBased)
            .FIELD(openingSound)
            .FIELD(closingSound);
        b.Method("OpenTheLocker", &T::OpenTheLocker);
        b.Method("CloseTheLocker", &T::CloseTheLocker);
        b.Method("LockObjects", &T::LockObjects);
    }
    bool WantsUpdate() const override { return false; }

    lockerState CurrentState() const { return currentState; }
    // Stores the value, then closes (close) or opens (open); the same state again runs it again.
    void CurrentState(lockerState value);

    void OpenTheLocker();
    void CloseTheLocker();
    void LockObjects();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void UnlockObjects();
    void OnTouchBegin(engine::Vector3 screenPosition);
    void OnTouchEnded();
    // Cancels a release still waiting (the 0.1 s delay or the open turn).
    void CancelPendingRelease();

    ContainerTouch touch_;
    // Angle mode: a press on the open leaf, heard before the drag controller.
    void OnPressBeforeItems(engine::Vector3 screenPosition);
    bool pressTaken_ = false;  // that press shut the door; the ordinary handler lets it be
    engine::TweenRef turn_;  // the door's current turn (angle mode)
};

}  // namespace game
