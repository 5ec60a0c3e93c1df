// Animator: plays the states of an AnimatorController on its object.
//
// It advances in the Animation phase of the frame (after timed sequences and
// tweens, see Engine.h) on scaled time, so a time scale of 0 freezes it. Only
// animators that are enabled on an active object advance. Each advance:
//   1. a set trigger that has a transition from the current state (or from any
//      state) moves to that transition's state, restarting it;
//   2. time moves on by deltaTime * speed * the state's speed; events whose time
//      was crossed fire, once per crossing (a looping state fires them again on
//      every loop; a frame in which time does not move fires nothing);
//   3. a non-looping state that reached its end stays on its last frame, or
//      takes its end-of-clip transition;
//   4. the clip's curves are written to the objects they name.
// There is no blending: a new state's values apply on its first advance. What a
// state does not animate keeps the value it had. Values are written only when
// time moves or a state starts, so once a non-looping state has reached its end
// game code may move what it animated (a pose stays until something changes it).
//
// Enabling: the default state (the controller's first) starts when the
// animator is enabled, and again whenever it is disabled and enabled later
// (also when its object is deactivated and activated): it does not remember
// the state it was in. Game code that wants a pose back replays it itself; a
// Play made while the animator is disabled, or in another component's enable
// step just before the animator's own, is kept instead of the default.
//
// Bindings (the objects and components a clip's curves name) are looked up
// when a state starts, not per frame; objects created later are picked up by
// the next Play.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Component.h"

namespace engine {

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    AnimatorControllerPtr controller;  // the game's "runtimeAnimatorController"
    float speed = 1;                   // multiplies every state's speed; >= 0

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(controller).FIELD(speed).Range(0, 1000);
    }
    bool WantsUpdate() const override { return false; }

    // Installs the Animation-phase hook that advances animators, then solves IK
    // chains and then steps spring bones. Call after every Engine::Reset.
    static void Install();

    // Starts the named state from its beginning (or at normalizedTime, 0..1 of
    // its clip). An unknown name logs a warning naming it and changes nothing.
    void Play(std::string_view stateName) { Play(stateName, 0.0f); }
    void Play(std::string_view stateName, float normalizedTime);
    // Same as Play: states switch at once, without blending.
    void CrossFade(std::string_view stateName, float /*seconds*/) { Play(stateName); }
    // A trigger stays set until a transition uses it or it is reset; disabling
    // the animator clears them. An unknown trigger logs a warning.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;
    bool HasState(std::string_view stateName) const;

    // Empty / null before any state started.
    const std::string& currentStateName() const;
    const AnimatorState* currentState() const;
    // Seconds of scaled time one pass of the current state takes: the clip's
    // length divided by speed and the state's speed (the clip's length if that
    // product is 0). 0 without a state.
    float currentStateLength() const;
    // Time in the state over the clip's length; it goes past 1 as a looping state
    // loops (2.5 = half way through the third pass). 0 for a zero-length clip.
    float normalizedTime() const;
    // Seconds into the clip (within 0..length).
    float clipTime() const { return clipTime_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Advances every running animator by dt seconds (the hook passes deltaTime).
    static void StepAll(float dt);

private:
    struct TransformTarget {
        Ref<GameObject> go;
        // Position x y z, Euler x y z, scale x y z; null where not animated.
        const AnimationCurve* channel[9] = {};
    };
    struct OtherTarget {
        Ref<GameObject> go;
        Ref<Component> component;  // field curves
        const AnimationCurve* curve = nullptr;
    };

    void Advance(float dt);
    void Enter(int state, float clipSeconds);
    void EnterDefault();
    void Bind();
    void Apply();
    bool TakeTriggerTransition();
    // Fires events with lo < time <= hi (lo <= time if includeLo). False if an
    // event changed the state or stopped the animator.
    bool FireEvents(float lo, float hi, bool includeLo);

    const AnimatorController* boundController_ = nullptr;
    int state_ = -1;
    float clipTime_ = 0;    // seconds into the clip
    float elapsed_ = 0;     // clip seconds since the state started (for normalizedTime)
    bool fresh_ = true;     // no advance since the state started: events at the start time fire
    bool dirty_ = false;    // values to write even if time does not move
    bool running_ = false;  // between OnEnable and OnDisable
    bool playedWhileStopped_ = false;
    uint32_t playSerial_ = 0;
    int listIndex_ = -1;
    std::vector<std::string> triggers_;
    std::vector<TransformTarget> transforms_;
    std::vector<OtherTarget> others_;
};

}  // namespace engine
