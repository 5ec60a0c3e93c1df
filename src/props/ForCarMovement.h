// ForCarMovement: the police car in the station's garage. Tapped while its
// door (a LockerObject) is open and standing still, it drives out to the left
// with its siren and spinning wheels; 10 s after it stands outside with the
// door open it comes back by itself (the wheels turn the other way). The door
// is deaf to taps while the car moves.
//
// The car raises the busy flags only for a tap that sends it off, and lowers
// exactly those at that touch's end; a tap that hits the car but does not send
// it off leaves the flags to the door.
#pragma once

#include "platform/anim/Tween.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Component.h"
#include "props/ContainerTouch.h"
#include "props/LockerObject.h"

namespace game {

class ForCarMovement : public engine::Component {
    ENGINE_COMPONENT(ForCarMovement)
public:
    // ---- authored ----
    engine::Ref<LockerObject> myLocker;
    // ---- state ----
    engine::Ref<engine::BoxCollider2D> myCollider;
    bool isTapped = false;
    bool moving = false;
    bool isOutside = false;
    bool CalledFromOutside = false;
    float Xpos = 0;
    // ---- authored ----
    engine::AudioClipPtr SirenSound;

    static constexpr float kOutsideX = -58.3f;
    static constexpr float kDriveSeconds = 1.0f;
    static constexpr float kWaitOutside = 10.0f;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(myLocker).FIELD(SirenSound);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void OnTouchBegin(engine::Vector3 screenPosition);
    void OnTouchEnded();
    void Spin(float degrees);
    void StopWheels();
    bool DoorOpen() const;
    engine::Sequence CallMe();

    ContainerTouch touch_;
    engine::TweenRef drive_;
};

}  // namespace game
