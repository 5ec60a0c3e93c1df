// CurtainHandler: a curtain the player draws open and shut with a tap (the
// kitchen's window curtains, the laundry's changing booth), guarding the
// placing areas it lists like a locker does (ContainerLock, without the
// subtree step).
//
// CurtainObject is the curtain picture, with an Animator that has the states
// named after OpenClip and CloseClip. As the scene places it, it is the open
// curtain (gathered to the side: its tap area while open); at scale (1, 1, 1)
// it is the closed curtain (its tap area while closed). Both are measured on
// the first frame.
//
// The curtain starts closed, silently. Opening plays openingSound and the open
// clip, and releases the items 0.1 s later; closing plays closingSound (from
// the second close on) and the close clip, locks at once, and cancels a
// release still waiting. A tap is read against the state at its start.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "props/ContainerTouch.h"

namespace game {

enum class curtainState : int32_t { open = 0, close = 1 };
constexpr int EnumValueCount(curtainState) { return 2; }  // a file may give only these (Fields.h)

class CurtainHandler : public engine::Component {
    ENGINE_COMPONENT(CurtainHandler)
public:
    curtainState currentState = curtainState::open;  // read and written through CurrentState
    // ---- authored ----
    std::vector<engine::Ref<engine::Collider2D>> arrayOfAreaUnderConsidration;  // the guarded areas
    bool isToHideAlsoWhenClosed = false;
    bool isWorkingIndependently = true;
    engine::Ref<engine::GameObject> CurtainObject;  // the curtain picture with its Animator
    // ---- state ----
    engine::Bounds openStateBound;   // the curtain as the scene placed it
    engine::Bounds closeStateBound;  // the curtain at scale (1, 1, 1)
    // ---- authored ----
    bool isColliderBased = false;
    engine::AnimationClipPtr OpenClip;   // its name is the state played on opening
    engine::AnimationClipPtr CloseClip;  // its name is the state played on closing
    engine::AudioClipPtr openingSound;
    engine::AudioClipPtr closingSound;
    // ---- state ----
    bool isfirst = false;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(arrayOfAreaUnderConsidration)
            .FIELD(isToHideAlsoWhenClosed)
            .FIELD(isWorkingIndependently)
            .FIELD(CurtainObject)
            .FIELD(isColliderBased)
            .FIELD(OpenClip)
            .FIELD(CloseClip)
            .FIELD(openingSound)
            .FIELD(closingSound);
        b.Method("OpenTheLocker", &T::OpenTheLocker);
        b.Method("CloseTheLocker", &T::CloseTheLocker);
        b.Method("LockObjects", &T::LockObjects);
    }
    bool WantsUpdate() const override { return false; }

    curtainState CurrentState() const { return currentState; }
    void CurrentState(curtainState value);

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
    void PlayOnCurtain(const engine::AnimationClipPtr& clip);

    ContainerTouch touch_;
};

}  // namespace game
