// JumperAnimation: drives another object's animation from what rests on a
// watched object (the trampoline bounces while a character stands on it and
// rests when it is empty): the state named after ClipToPlayWorking plays when
// CheckMyChild gains a child, the one named after ClipToPlayIdeal when it loses it.
#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"

namespace game {

class JumperAnimation : public engine::Component {
    ENGINE_COMPONENT(JumperAnimation)
public:
    engine::Ref<engine::GameObject> CheckMyChild;
    engine::Ref<engine::Animator> ToPlayAnimationOf;
    engine::AnimationClipPtr ClipToPlayIdeal;
    engine::AnimationClipPtr ClipToPlayWorking;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(CheckMyChild)
            .FIELD(ToPlayAnimationOf)
            .FIELD(ClipToPlayIdeal)
            .FIELD(ClipToPlayWorking);
    }

    void Start() override { hasChild = false; }
    void Update() override;

private:
    void PlayState(const engine::AnimationClipPtr& clip);
    bool hasChild = false;
};

}  // namespace game
