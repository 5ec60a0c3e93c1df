// Tween: changes a value of an object over time — world or local position (all
// axes or one), rotation to Euler angles, scale, or any float / Vector3 / Color
// reached through a getter and a setter — and calls back when it is done.
//
//   Tween::Move(item, point->position(), 0.25f).OnComplete([this] { Placed(); });
//   Tween::LocalMoveX(car, -58.3f, 1).SetEase(Ease::Linear);
//   Tween::Rotate(wheel, {0, 0, 360}, 0.5f, RotateMode::FullTurns).SetLoops(-1);
//   Tween::Scale(button, 1.1f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
//   Tween::Kill(wheel);  // every tween of the wheel stops where it is
//
// Contracts:
//  - Target. Every tween has a target (the object moved, or the owner of the
//    getter and setter) held as a handle. Once the target is destroyed the tween
//    is dropped at its next step without calling anything, and never touches it
//    again. Tweens keep running on inactive objects. Killing "the tweens of X"
//    means the tweens whose target is exactly X (the tweens of a sprite component
//    are not the tweens of its object).
//  - Timing. Tweens step once per frame in the Tweens phase (after Update and the
//    due sequences), on scaled time (Time::deltaTime; a time scale of 0 freezes
//    them) unless SetUpdate(true) asks for unscaled time. A tween made during a
//    frame (by an Update, a sequence, a delayed call, another tween's callback)
//    takes its first step in the next frame, so a 0.25 s move made at a drop takes
//    15 frames of 1/60 s after the drop frame and has not moved in it. A tween made
//    between frames takes its first step in the next frame.
//  - Start value. Read from the target at the tween's first step after its delay,
//    not when the tween is made, so a tween made right after a re-parenting or
//    another tween's completion starts from where the object really is then.
//  - Ending. The last step sets exactly the end value (for a yo-yo with an even
//    number of loops, exactly the start value), then OnUpdate, then OnComplete.
//    A completed or killed tween is inactive before its OnComplete runs, so the
//    callback may start new tweens on the same target, or kill any tween.
//  - Handles. TweenRef is a weak handle: after the tween ended (completed,
//    killed, or its target destroyed) every call on it does nothing and the
//    queries answer "not active".
#pragma once

#include <cstdint>
#include <functional>

#include "platform/anim/Easing.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"

namespace engine {

class GameObject;

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every second loop runs backwards, from the end to the start
    Incremental,  // each loop continues from where the last one ended, by the same change
};

enum class RotateMode {
    Shortest,   // the shortest turn to the target orientation (at most 180 degrees)
    FullTurns,  // Euler angles interpolated as numbers: 0 -> 720 about z spins twice
};

class TweenRef {
public:
    TweenRef() = default;

    // ---- settings: chain them when the tween is made ----
    TweenRef& SetEase(Ease ease);
    // Seconds of waiting before the start value is read and the tween begins.
    // Only before the tween has started.
    TweenRef& SetDelay(float seconds);
    // count loops in all (1 = play once, -1 = without end). Only before the tween has started.
    TweenRef& SetLoops(int count, LoopType type = LoopType::Restart);
    // The duration argument is read as a speed: units per second for moves and
    // scales, degrees per second for rotations. The duration is worked out from
    // the distance when the tween starts. Only before the tween has started.
    TweenRef& SetSpeedBased(bool on = true);
    // The end value is read as a change added to the start value. Only before
    // the tween has started.
    TweenRef& SetRelative(bool on = true);
    // Runs once, after the final value is set; not on Kill, nor if the target is destroyed.
    TweenRef& OnComplete(std::function<void()> fn);
    // Runs after every step that set a value.
    TweenRef& OnUpdate(std::function<void()> fn);
    // true: steps on unscaled time, so it keeps going while the game is paused.
    TweenRef& SetUpdate(bool unscaledTime);
    // Any number other than 0, for Tween::KillById.
    TweenRef& SetId(int id);

    // ---- control ----
    // Stops where it is; OnComplete does not run unless complete is true, in
    // which case the tween first jumps to its end value (see Complete).
    void Kill(bool complete = false);
    // Jumps to the final value of its last loop (for an endless tween, the end
    // value of the forward direction) and runs OnUpdate and OnComplete. A tween
    // still in its delay reads its start value first.
    void Complete();
    void Pause();
    void Play();

    // ---- queries ----
    bool IsActive() const;   // not yet completed, killed or dropped (paused counts as active)
    bool IsPlaying() const;  // active and not paused (a tween waiting out its delay is playing)
    // Seconds played since the delay ended, all loops together.
    float Elapsed() const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }

private:
    friend struct TweenAccess;
    TweenRef(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

class Tween {
public:
    // The curve of every tween that names none. OutQuad: it leaves at full speed
    // and settles gently, so a dropped item snaps towards its place at once (the
    // game answers the finger without a sluggish start) and lands softly; it
    // never overshoots, so an item never dips into the seat or floor it lands on.
    // A setting for the whole game; Engine::Reset restores OutQuad.
    static Ease defaultEase;

    // Installs the per-frame step in the Tweens phase and the reset that clears
    // every tween on Engine::Reset. Call once after each Engine::Reset (the test
    // fixture and the program do); calling it again changes nothing.
    static void Install();
    // One step of every tween: scaled and unscaled seconds. The installed hook
    // calls it with Time::deltaTime() and Time::unscaledDeltaTime().
    static void Advance(float scaledDt, float unscaledDt);

    // ---- tweens of an object's transform (duration in seconds, >= 0) ----
    static TweenRef Move(GameObject* target, Vector3 to, float duration);
    static TweenRef MoveX(GameObject* target, float to, float duration);
    static TweenRef MoveY(GameObject* target, float to, float duration);
    static TweenRef MoveZ(GameObject* target, float to, float duration);
    static TweenRef LocalMove(GameObject* target, Vector3 to, float duration);
    static TweenRef LocalMoveX(GameObject* target, float to, float duration);
    static TweenRef LocalMoveY(GameObject* target, float to, float duration);
    static TweenRef LocalMoveZ(GameObject* target, float to, float duration);
    // One-axis moves change only that axis and read the other two live at every
    // step, so a MoveX and a MoveY on the same object run side by side.
    //
    // Euler angles in degrees (the game's z, x, y order).
    static TweenRef Rotate(GameObject* target, Vector3 toEuler, float duration,
                           RotateMode mode = RotateMode::Shortest);
    static TweenRef LocalRotate(GameObject* target, Vector3 toEuler, float duration,
                                RotateMode mode = RotateMode::Shortest);
    // Local scale: uniform (all three axes to s) or to a vector.
    static TweenRef Scale(GameObject* target, float to, float duration);
    static TweenRef Scale(GameObject* target, Vector3 to, float duration);

    // ---- tweens of any value, through the owner's getter and setter ----
    // The tween dies with owner (a component or an object); get and set may only
    // touch things that live as long as owner.
    static TweenRef Float(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set,
                          float to, float duration);
    static TweenRef Vector(Ref<Object> owner, std::function<Vector3()> get, std::function<void(Vector3)> set,
                           Vector3 to, float duration);
    static TweenRef Color(Ref<Object> owner, std::function<engine::Color()> get,
                          std::function<void(engine::Color)> set, engine::Color to, float duration);
    // Does nothing for `seconds`, then completes (chain OnComplete). With an
    // owner it dies with it; without one it lives until it completes or KillAll.
    static TweenRef Delay(float seconds, Ref<Object> owner = nullptr);

    // ---- all tweens of a target, or all ----
    // Kills every tween whose target is target; with complete, each first jumps
    // to its end and runs its OnComplete (in the order the tweens were made).
    static void Kill(const Object* target, bool complete = false);
    static void KillById(int id, bool complete = false);
    static void KillAll(bool complete = false);
    static void Pause(const Object* target);
    static void Play(const Object* target);
    static bool IsTweening(const Object* target);  // has an active tween (paused ones count)
    static int ActiveCount();
};

}  // namespace engine
