// WashingMachine: a laundry machine the player opens and shuts with a tap. It
// works like an image-mode locker (LockerObject): a closed picture, open
// pictures, the drum's placing areas locked while shut (ContainerLock, without
// the subtree step). Every close but the room's first starts a wash: the
// closed-state clip, soap and water particles, and the working sound looping
// on the machine's own AudioSource (a sound effect: it follows the sound-effects
// volume group the settings switch, like every prop's sound). Opening stops the wash 0.1 s later, together with the
// release of the drum. A close cancels a release still waiting, so a quick
// close keeps both the lock and the new wash.
//
// A tap hit raises only CameraController::stop (never ItemMover::stop). The
// laundry game's launcher disables the machine it picks (deaf to taps) and
// enables it again later: a machine a tap has closed then resumes the look of
// its state.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "props/ContainerTouch.h"

namespace game {

enum class MachineState : int32_t { open = 0, close = 1 };
constexpr int EnumValueCount(MachineState) { return 2; }  // a file may give only these (Fields.h)

class WashingMachine : public engine::Component {
    ENGINE_COMPONENT(WashingMachine)
public:
    MachineState currentState = MachineState::open;  // through CurrentState
    // ---- authored ----
    std::vector<engine::Ref<engine::Collider2D>> arrayOfAreaUnderConsidration;  // the drum's areas
    bool isToHideAlsoWhenClosed = false;
    bool isWorkingIndependently = true;
    // ---- state ----
    bool firstTime = false;  // the first lock (silent, no wash) has run
    bool TappedOnce = false; // a tap has closed the machine
    // ---- authored ----
    engine::Ref<engine::Animator> AnimationToPlay;
    engine::AnimationClipPtr clipsOnOpen;   // its name is played when the wash stops
    engine::AnimationClipPtr clipsOnClose;  // its name is played while washing
    engine::Ref<engine::ParticleSystem> Soap;
    engine::Ref<engine::ParticleSystem> Water;
    std::vector<engine::Ref<engine::GameObject>> OpenStateImage;
    engine::Ref<engine::GameObject> CloseStateImage;
    // ---- state ----
    std::vector<engine::Bounds> openStateBound;
    engine::Bounds closeStateBound;
    // ---- authored ----
    bool isColliderBased = false;
    engine::AudioClipPtr openingSound;
    engine::AudioClipPtr closingSound;
    engine::AudioClipPtr WashingWorkingSound;
    // ---- state ----
    engine::Ref<engine::AudioSource> mySource;  // on the machine's object; plays WashingWorkingSound

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(arrayOfAreaUnderConsidration)
            .FIELD(isToHideAlsoWhenClosed)
            .FIELD(isWorkingIndependently)
            .FIELD(AnimationToPlay)
            .FIELD(clipsOnOpen)
            .FIELD(clipsOnClose)
            .FIELD(Soap)
            .FIELD(Water)
            .FIELD(OpenStateImage)
            .FIELD(CloseStateImage)
            .FIELD(isColliderBased)
            .FIELD(openingSound)
            .FIELD(closingSound)
            .FIELD(WashingWorkingSound);
        b.Method("OpenTheLocker", &T::OpenTheLocker);
        b.Method("CloseTheLocker", &T::CloseTheLocker);
        b.Method("LockObjects", &T::LockObjects);
    }

    MachineState CurrentState() const { return currentState; }
    void CurrentState(MachineState value);

    void OpenTheLocker();
    void CloseTheLocker();
    void LockObjects();
    // A wash is running (its clip, particles and sound started and not stopped).
    bool washing() const { return washing_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

private:
    void UnlockObjects();
    void OnTouchBegin(engine::Vector3 screenPosition);
    void OnTouchEnded();
    void StartWash();
    void StopWash();
    void PlayState(const engine::AnimationClipPtr& clip);

    ContainerTouch touch_;
    bool washing_ = false;
};

}  // namespace game
