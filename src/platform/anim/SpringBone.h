// SpringBone: secondary motion for a dangling part (an ear, a ponytail, a
// hanging lamp). The object turns about its parent's z axis as if its end were
// a weight on a damped spring: when the parent moves or turns, the part lags
// behind, swings and settles back to its rest pose.
//
// The rest pose is the object's local rotation when the spring bone first
// steps after being enabled; disabling puts the object back in it. Stepped in
// the Animation phase after the animators and IK chains (installed by
// Animator::Install), on scaled time, so a time scale of 0 freezes it. Don't
// also animate the same object's rotation: the spring owns it.
#pragma once

#include "platform/scene/Component.h"

namespace engine {

class SpringBone : public Component {
    ENGINE_COMPONENT(SpringBone)
public:
    float stiffness = 120;        // 1/s^2: pull of the end toward where the rest pose puts it
    float damping = 8;            // 1/s: how fast a swing dies out
    Vector3 tipOffset{0, -1, 0};  // the swinging end, in the object's own local space
    float maxAngle = 80;          // degrees either way from the rest pose

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(stiffness)
            .FIELD(damping)
            .FIELD(tipOffset)
            .FIELD(maxAngle);
    }
    bool WantsUpdate() const override { return false; }

    // Advances the spring by dt seconds (nothing when dt <= 0).
    void Step(float dt);
    // Degrees the object is turned away from its rest pose now.
    float swingAngle() const { return swing_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void StepAll(float dt);

private:
    Quaternion rest_;
    Vector3 tip_;       // world position of the simulated end
    Vector3 velocity_;  // world units per second
    float swing_ = 0;
    bool started_ = false;
    int listIndex_ = -1;
};

}  // namespace engine
