// Sections: storage and handles; value access per kind; one step; making
// tweens; TweenRef; Tween statics.
//
// Storage: tweens live in a pool of stable records (unique_ptr, recycled), named
// by slot index + generation so a TweenRef of an ended tween resolves to nothing.
// `active` lists the slots in the order the tweens were made; ended tweens stay
// in it (marked not alive) until the end of the next Advance, which compacts it in
// place. A record's callbacks are only destroyed there, never while one of them
// may be running, which is what makes "a callback kills its own tween" safe.
#include "platform/anim/Tween.h"

#include <cassert>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/base/Log.h"
#include "platform/scene/Time.h"

namespace engine {

Ease Tween::defaultEase = Ease::OutQuad;

namespace {

// Frame times are sums of floats; a tween whose played time is within this of
// its duration counts as finished (so 15 frames of 1/60 s end a 0.25 s tween).
constexpr float kTimeEpsilon = 1e-5f;

enum class Kind : uint8_t {
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    Rotation,
    LocalRotation,
    Scale,
    Value,
    Delay,
};

struct Values {
    float v[4] = {0, 0, 0, 0};
};

struct TweenData {
    uint32_t generation = 1;
    bool alive = false;
    bool started = false;
    bool paused = false;
    bool speedBased = false;
    bool relative = false;
    bool unscaled = false;
    bool hasTarget = true;
    Kind kind = Kind::Delay;
    uint8_t axis = 0;      // PositionAxis / LocalPositionAxis: 0 x, 1 y, 2 z
    uint8_t channels = 0;  // floats of the value that take part
    RotateMode rotateMode = RotateMode::Shortest;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // -1: without end
    int completedLoops = 0;
    int id = 0;
    uint64_t madeInFrame = 0;  // Time::frameCount() of the frame it was made in; 0 if made between frames
    float delayLeft = 0;
    float duration = 0;  // seconds; a speed until the start if speedBased
    float position = 0;  // seconds into the current loop
    float elapsed = 0;   // seconds played, all loops
    Ref<Object> target;
    Values argument;  // the end value (or change, if relative) as given
    Values from, to;  // this loop's ends; rotations in Shortest mode hold quaternions
    std::function<void(float*)> get;
    std::function<void(const float*)> set;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

struct TweenState {
    std::vector<std::unique_ptr<TweenData>> pool = [] {
        std::vector<std::unique_ptr<TweenData>> p;
        p.push_back(std::make_unique<TweenData>());  // slot 0 is the empty handle
        return p;
    }();
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> active;
    int liveCount = 0;
    int hookId = 0;
    bool inAdvance = false;
    bool resetRegistered = false;
};

TweenState& S() {
    static TweenState s;
    return s;
}

TweenData* Resolve(uint32_t index, uint32_t generation) {
    auto& pool = S().pool;
    if (index == 0 || index >= pool.size()) return nullptr;
    TweenData* t = pool[index].get();
    return (t->alive && t->generation == generation) ? t : nullptr;
}

// Ends a tween: its handles go dead at once; the record is recycled at the next compaction.
void Retire(TweenData& t) {
    if (!t.alive) return;
    t.alive = false;
    if (++t.generation == 0) t.generation = 1;
    --S().liveCount;
}

void ClearRecord(TweenData& t) {
    uint32_t gen = t.generation;
    t = TweenData{};
    t.generation = gen;
}

void Compact() {
    auto& s = S();
    size_t keep = 0;
    for (uint32_t idx : s.active) {
        TweenData& t = *s.pool[idx];
        if (t.alive) {
            s.active[keep++] = idx;
        } else {
            ClearRecord(t);
            s.freeSlots.push_back(idx);
        }
    }
    s.active.resize(keep);
}

void ResetAll() {
    auto& s = S();
    for (uint32_t idx : s.active) {
        Retire(*s.pool[idx]);
        ClearRecord(*s.pool[idx]);
        s.freeSlots.push_back(idx);
    }
    s.active.clear();
    s.liveCount = 0;
    s.hookId = 0;
    s.inAdvance = false;
    Tween::defaultEase = Ease::OutQuad;
}

// ---------------------------------------------------------------- values

Values FromVector(Vector3 v) { return Values{{v.x, v.y, v.z, 0}}; }
Vector3 ToVector(const Values& v) { return {v.v[0], v.v[1], v.v[2]}; }
Values FromQuaternion(Quaternion q) { return Values{{q.x, q.y, q.z, q.w}}; }
Quaternion ToQuaternion(const Values& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }

float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

bool ShortestRotation(const TweenData& t) {
    return (t.kind == Kind::Rotation || t.kind == Kind::LocalRotation) && t.rotateMode == RotateMode::Shortest;
}

GameObject* TargetObject(const TweenData& t) { return static_cast<GameObject*>(t.target.get()); }

// The target's current value, in the tween's own form (Euler angles for a
// FullTurns rotation, a quaternion for a Shortest one).
Values Read(TweenData& t) {
    Values out;
    GameObject* go = t.kind == Kind::Value || t.kind == Kind::Delay ? nullptr : TargetObject(t);
    switch (t.kind) {
        case Kind::Position: out = FromVector(go->position()); break;
        case Kind::LocalPosition: out = FromVector(go->localPosition()); break;
        case Kind::PositionAxis: {
            Vector3 p = go->position();
            out.v[0] = Axis(p, t.axis);
            break;
        }
        case Kind::LocalPositionAxis: {
            Vector3 p = go->localPosition();
            out.v[0] = Axis(p, t.axis);
            break;
        }
        case Kind::Rotation:
            out = ShortestRotation(t) ? FromQuaternion(go->rotation()) : FromVector(go->eulerAngles());
            break;
        case Kind::LocalRotation:
            out = ShortestRotation(t) ? FromQuaternion(go->localRotation()) : FromVector(go->localEulerAngles());
            break;
        case Kind::Scale: out = FromVector(go->localScale()); break;
        case Kind::Value: t.get(out.v); break;
        case Kind::Delay: break;
    }
    return out;
}

void Write(TweenData& t, const Values& v) {
    GameObject* go = t.kind == Kind::Value || t.kind == Kind::Delay ? nullptr : TargetObject(t);
    switch (t.kind) {
        case Kind::Position: go->SetPosition(ToVector(v)); break;
        case Kind::LocalPosition: go->SetLocalPosition(ToVector(v)); break;
        case Kind::PositionAxis: {
            Vector3 p = go->position();
            Axis(p, t.axis) = v.v[0];
            go->SetPosition(p);
            break;
        }
        case Kind::LocalPositionAxis: {
            Vector3 p = go->localPosition();
            Axis(p, t.axis) = v.v[0];
            go->SetLocalPosition(p);
            break;
        }
        case Kind::Rotation:
            go->SetRotation(ShortestRotation(t) ? ToQuaternion(v) : Quaternion::Euler(ToVector(v)));
            break;
        case Kind::LocalRotation:
            go->SetLocalRotation(ShortestRotation(t) ? ToQuaternion(v) : Quaternion::Euler(ToVector(v)));
            break;
        case Kind::Scale: go->SetLocalScale(ToVector(v)); break;
        case Kind::Value: t.set(v.v); break;
        case Kind::Delay: break;
    }
}

// Slerp that follows the curve past its ends (t outside [0, 1]) for the
// overshooting eases; a and b are already in the same hemisphere.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosom = Mathf::Clamp(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w, -1, 1);
    float s0 = 1 - t, s1 = t;
    if (1 - cosom > 1e-5f) {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        s0 = std::sin((1 - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}
        .Normalized();
}

Values Interpolate(const TweenData& t, float k) {
    if (ShortestRotation(t)) return FromQuaternion(SlerpUnclamped(ToQuaternion(t.from), ToQuaternion(t.to), k));
    Values out;
    for (int i = 0; i < t.channels; ++i) out.v[i] = t.from.v[i] + (t.to.v[i] - t.from.v[i]) * k;
    return out;
}

// Reads the start value, works out the end value and, if speed based, the duration.
void Begin(TweenData& t) {
    t.started = true;
    if (t.kind == Kind::Delay) return;
    t.from = Read(t);
    if (ShortestRotation(t)) {
        GameObject* go = TargetObject(t);
        Vector3 euler = ToVector(t.argument);
        if (t.relative) euler += t.kind == Kind::Rotation ? go->eulerAngles() : go->localEulerAngles();
        Quaternion a = ToQuaternion(t.from), b = Quaternion::Euler(euler);
        if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
        t.to = FromQuaternion(b);
    } else {
        for (int i = 0; i < t.channels; ++i) t.to.v[i] = t.relative ? t.from.v[i] + t.argument.v[i] : t.argument.v[i];
    }
    if (t.speedBased) {
        float distance = 0;
        if (ShortestRotation(t)) {
            distance = Quaternion::Angle(ToQuaternion(t.from), ToQuaternion(t.to));
        } else {
            for (int i = 0; i < t.channels; ++i) distance += (t.to.v[i] - t.from.v[i]) * (t.to.v[i] - t.from.v[i]);
            distance = std::sqrt(distance);
        }
        t.duration = t.duration > 0 ? distance / t.duration : 0;
    }
}

// Incremental loops: the next loop starts where this one ended, with the same change.
void ShiftForNextLoop(TweenData& t) {
    if (ShortestRotation(t)) {
        Quaternion a = ToQuaternion(t.from), b = ToQuaternion(t.to);
        Quaternion step = a.Inverse() * b;
        t.from = t.to;
        t.to = FromQuaternion((b * step).Normalized());
        return;
    }
    for (int i = 0; i < t.channels; ++i) {
        float change = t.to.v[i] - t.from.v[i];
        t.from.v[i] = t.to.v[i];
        t.to.v[i] += change;
    }
}

bool Backwards(const TweenData& t, int loopIndex) { return t.loopType == LoopType::Yoyo && (loopIndex % 2) == 1; }

// Runs onUpdate in place (it is only destroyed at compaction); false if the
// callback ended the tween.
bool NotifyUpdate(TweenData& t, uint32_t generation) {
    if (t.onUpdate) t.onUpdate();
    return t.alive && t.generation == generation;
}

// Sets the exact end value of the last loop, then OnUpdate, then ends the tween
// and runs OnComplete (unless OnUpdate destroyed the target).
void Finish(TweenData& t) {
    uint32_t gen = t.generation;
    int lastLoop = t.completedLoops - 1;
    if (t.kind != Kind::Delay) Write(t, Backwards(t, lastLoop) ? t.from : t.to);
    if (!NotifyUpdate(t, gen)) return;
    Retire(t);
    if (t.hasTarget && !t.target) return;  // OnUpdate destroyed the target: no OnComplete
    if (t.onComplete) t.onComplete();
}

void Step(TweenData& t, float dt) {
    if (t.hasTarget && !t.target) {
        Retire(t);  // target destroyed: dropped without callbacks
        return;
    }
    if (!t.started) {
        if (t.delayLeft > 0) {
            t.delayLeft -= dt;
            if (t.delayLeft > kTimeEpsilon) return;
            dt = std::max(0.0f, -t.delayLeft);
            t.delayLeft = 0;
        }
        Begin(t);
    } else if (!(dt > 0)) {
        return;  // frozen (time scale 0): nothing to write
    }
    uint32_t gen = t.generation;
    t.position += dt;
    t.elapsed += dt;
    for (;;) {
        if (t.duration > kTimeEpsilon && t.position + kTimeEpsilon < t.duration) {
            float p = t.position / t.duration;
            if (t.kind != Kind::Delay)
                Write(t, Interpolate(t, Easing::Evaluate(t.ease, Backwards(t, t.completedLoops) ? 1 - p : p)));
            NotifyUpdate(t, gen);
            return;
        }
        ++t.completedLoops;
        if (t.loops >= 0 && t.completedLoops >= t.loops) {
            Finish(t);
            return;
        }
        t.position = t.duration > kTimeEpsilon ? std::max(0.0f, t.position - t.duration) : 0;
        if (t.loopType == LoopType::Incremental) ShiftForNextLoop(t);
        if (t.duration <= kTimeEpsilon) {
            // An endless tween of no length: one loop per step, showing the loop's end.
            if (t.kind != Kind::Delay) Write(t, Backwards(t, t.completedLoops - 1) ? t.from : t.to);
            NotifyUpdate(t, gen);
            return;
        }
    }
}

// Complete(): jumps over the remaining loops.
void CompleteNow(TweenData& t) {
    if (t.hasTarget && !t.target) {
        Retire(t);
        return;
    }
    if (!t.started) {
        t.delayLeft = 0;
        Begin(t);
    }
    if (t.loops < 0) {
        t.completedLoops += Backwards(t, t.completedLoops) ? 2 : 1;  // land on the forward end
    } else {
        if (t.loopType == LoopType::Incremental)
            for (int i = t.completedLoops + 1; i < t.loops; ++i) ShiftForNextLoop(t);
        t.completedLoops = std::max(t.loops, 1);
    }
    Finish(t);
}

// ---------------------------------------------------------------- making tweens

}  // namespace

// The one place that turns a slot and a generation into a TweenRef.
struct TweenAccess {
    static TweenRef Ref(uint32_t index, uint32_t generation) { return TweenRef(index, generation); }
};

namespace {

TweenRef Make(Kind kind, Object* target, bool hasTarget, float duration, int channels, const char* what,
              TweenData** out) {
    *out = nullptr;
    if (hasTarget && !target) {
        Log::Warning(std::string("Tween::") + what + ": no target object (a missing reference?); nothing is tweened");
        return TweenRef{};
    }
    auto& s = S();
    uint32_t idx;
    if (!s.freeSlots.empty()) {
        idx = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        idx = static_cast<uint32_t>(s.pool.size());
        s.pool.push_back(std::make_unique<TweenData>());
    }
    TweenData& t = *s.pool[idx];
    t.alive = true;
    t.kind = kind;
    t.hasTarget = hasTarget;
    t.target = target;
    t.channels = static_cast<uint8_t>(channels);
    t.ease = Tween::defaultEase;
    t.duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    t.madeInFrame = Time::inFrame() ? Time::frameCount() : 0;
    s.active.push_back(idx);
    ++s.liveCount;
    *out = &t;
    return TweenAccess::Ref(idx, t.generation);
}

TweenRef MakeVector(Kind kind, GameObject* target, Vector3 to, float duration, const char* what) {
    TweenData* t;
    TweenRef r = Make(kind, target, true, duration, 3, what, &t);
    if (t) t->argument = FromVector(to);
    return r;
}

TweenRef MakeAxis(Kind kind, GameObject* target, int axis, float to, float duration, const char* what) {
    TweenData* t;
    TweenRef r = Make(kind, target, true, duration, 1, what, &t);
    if (t) {
        t->axis = static_cast<uint8_t>(axis);
        t->argument.v[0] = to;
    }
    return r;
}

TweenRef MakeRotation(Kind kind, GameObject* target, Vector3 to, float duration, RotateMode mode, const char* what) {
    TweenData* t;
    TweenRef r = Make(kind, target, true, duration, 3, what, &t);
    if (t) {
        t->rotateMode = mode;
        t->argument = FromVector(to);
    }
    return r;
}

}  // namespace

// ---------------------------------------------------------------- TweenRef

namespace {
// Settings that shape the start (delay, loops, speed, relative) are ignored once it has happened.
TweenData* Unstarted(TweenData* t) {
    if (!t) return nullptr;
    assert(!t->started && "this tween setting only works before the tween starts: chain it where the tween is made");
    return t->started ? nullptr : t;
}
}  // namespace

TweenRef& TweenRef::SetEase(Ease ease) {
    if (TweenData* t = Resolve(index_, generation_)) t->ease = ease;
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    if (TweenData* t = Unstarted(Resolve(index_, generation_)))
        t->delayLeft = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

TweenRef& TweenRef::SetLoops(int count, LoopType type) {
    assert(count >= -1 && "SetLoops: count is the number of loops in all, or -1 for without end");
    if (TweenData* t = Unstarted(Resolve(index_, generation_))) {
        t->loops = count < 0 ? -1 : std::max(count, 1);
        t->loopType = type;
    }
    return *this;
}

TweenRef& TweenRef::SetSpeedBased(bool on) {
    if (TweenData* t = Unstarted(Resolve(index_, generation_))) t->speedBased = on;
    return *this;
}

TweenRef& TweenRef::SetRelative(bool on) {
    if (TweenData* t = Unstarted(Resolve(index_, generation_))) t->relative = on;
    return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    if (TweenData* t = Resolve(index_, generation_)) t->onComplete = std::move(fn);
    return *this;
}

TweenRef& TweenRef::OnUpdate(std::function<void()> fn) {
    if (TweenData* t = Resolve(index_, generation_)) t->onUpdate = std::move(fn);
    return *this;
}

TweenRef& TweenRef::SetUpdate(bool unscaledTime) {
    if (TweenData* t = Resolve(index_, generation_)) t->unscaled = unscaledTime;
    return *this;
}

TweenRef& TweenRef::SetId(int id) {
    if (TweenData* t = Resolve(index_, generation_)) t->id = id;
    return *this;
}

void TweenRef::Kill(bool complete) {
    TweenData* t = Resolve(index_, generation_);
    if (!t) return;
    if (complete) CompleteNow(*t);
    else Retire(*t);
}

void TweenRef::Complete() { Kill(true); }

void TweenRef::Pause() {
    if (TweenData* t = Resolve(index_, generation_)) t->paused = true;
}

void TweenRef::Play() {
    if (TweenData* t = Resolve(index_, generation_)) t->paused = false;
}

bool TweenRef::IsActive() const { return Resolve(index_, generation_) != nullptr; }

bool TweenRef::IsPlaying() const {
    TweenData* t = Resolve(index_, generation_);
    return t && !t->paused;
}

float TweenRef::Elapsed() const {
    TweenData* t = Resolve(index_, generation_);
    return t ? t->elapsed : 0;
}

int TweenRef::CompletedLoops() const {
    TweenData* t = Resolve(index_, generation_);
    return t ? t->completedLoops : 0;
}

// ---------------------------------------------------------------- Tween

void Tween::Install() {
    auto& s = S();
    if (!s.resetRegistered) {
        Engine::RegisterStaticReset(ResetAll);
        s.resetRegistered = true;
    }
    if (s.hookId != 0) return;
    s.hookId = Engine::AddHook(FramePhase::Tweens, [] { Advance(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void Tween::Advance(float scaledDt, float unscaledDt) {
    auto& s = S();
    assert(!s.inAdvance && "Tween::Advance called from inside a tween callback");
    s.inAdvance = true;
    // Tweens made by callbacks during this loop are appended and wait for the next step.
    // A tween made earlier in this frame (by an Update, a sequence, a delayed call) waits
    // for the next frame too: its first step must not spend time that passed before it existed.
    const size_t count = s.active.size();
    const uint64_t frame = Time::inFrame() ? Time::frameCount() : 0;
    for (size_t i = 0; i < count; ++i) {
        TweenData& t = *s.pool[s.active[i]];
        if (!t.alive || t.paused) continue;
        if (frame != 0 && t.madeInFrame == frame) continue;
        Step(t, t.unscaled ? unscaledDt : scaledDt);
    }
    s.inAdvance = false;
    if (static_cast<size_t>(s.liveCount) != s.active.size()) Compact();
}

TweenRef Tween::Move(GameObject* target, Vector3 to, float duration) {
    return MakeVector(Kind::Position, target, to, duration, "Move");
}
TweenRef Tween::MoveX(GameObject* target, float to, float duration) {
    return MakeAxis(Kind::PositionAxis, target, 0, to, duration, "MoveX");
}
TweenRef Tween::MoveY(GameObject* target, float to, float duration) {
    return MakeAxis(Kind::PositionAxis, target, 1, to, duration, "MoveY");
}
TweenRef Tween::MoveZ(GameObject* target, float to, float duration) {
    return MakeAxis(Kind::PositionAxis, target, 2, to, duration, "MoveZ");
}
TweenRef Tween::LocalMove(GameObject* target, Vector3 to, float duration) {
    return MakeVector(Kind::LocalPosition, target, to, duration, "LocalMove");
}
TweenRef Tween::LocalMoveX(GameObject* target, float to, float duration) {
    return MakeAxis(Kind::LocalPositionAxis, target, 0, to, duration, "LocalMoveX");
}
TweenRef Tween::LocalMoveY(GameObject* target, float to, float duration) {
    return MakeAxis(Kind::LocalPositionAxis, target, 1, to, duration, "LocalMoveY");
}
TweenRef Tween::LocalMoveZ(GameObject* target, float to, float duration) {
    return MakeAxis(Kind::LocalPositionAxis, target, 2, to, duration, "LocalMoveZ");
}
TweenRef Tween::Rotate(GameObject* target, Vector3 toEuler, float duration, RotateMode mode) {
    return MakeRotation(Kind::Rotation, target, toEuler, duration, mode, "Rotate");
}
TweenRef Tween::LocalRotate(GameObject* target, Vector3 toEuler, float duration, RotateMode mode) {
    return MakeRotation(Kind::LocalRotation, target, toEuler, duration, mode, "LocalRotate");
}
TweenRef Tween::Scale(GameObject* target, float to, float duration) {
    return MakeVector(Kind::Scale, target, {to, to, to}, duration, "Scale");
}
TweenRef Tween::Scale(GameObject* target, Vector3 to, float duration) {
    return MakeVector(Kind::Scale, target, to, duration, "Scale");
}

TweenRef Tween::Float(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set, float to,
                      float duration) {
    assert(get && set && "Tween::Float needs both a getter and a setter");
    TweenData* t;
    TweenRef r = Make(Kind::Value, owner.get(), true, duration, 1, "Float", &t);
    if (t) {
        t->argument.v[0] = to;
        t->get = [g = std::move(get)](float* out) { out[0] = g(); };
        t->set = [f = std::move(set)](const float* v) { f(v[0]); };
    }
    return r;
}

TweenRef Tween::Vector(Ref<Object> owner, std::function<Vector3()> get, std::function<void(Vector3)> set,
                       Vector3 to, float duration) {
    assert(get && set && "Tween::Vector needs both a getter and a setter");
    TweenData* t;
    TweenRef r = Make(Kind::Value, owner.get(), true, duration, 3, "Vector", &t);
    if (t) {
        t->argument = FromVector(to);
        t->get = [g = std::move(get)](float* out) {
            Vector3 v = g();
            out[0] = v.x, out[1] = v.y, out[2] = v.z;
        };
        t->set = [f = std::move(set)](const float* v) { f({v[0], v[1], v[2]}); };
    }
    return r;
}

TweenRef Tween::Color(Ref<Object> owner, std::function<engine::Color()> get,
                      std::function<void(engine::Color)> set, engine::Color to, float duration) {
    assert(get && set && "Tween::Color needs both a getter and a setter");
    TweenData* t;
    TweenRef r = Make(Kind::Value, owner.get(), true, duration, 4, "Color", &t);
    if (t) {
        t->argument = Values{{to.r, to.g, to.b, to.a}};
        t->get = [g = std::move(get)](float* out) {
            engine::Color c = g();
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
        };
        t->set = [f = std::move(set)](const float* v) { f({v[0], v[1], v[2], v[3]}); };
    }
    return r;
}

TweenRef Tween::Delay(float seconds, Ref<Object> owner) {
    TweenData* t;
    bool hasOwner = owner.WasSet();
    return Make(Kind::Delay, owner.get(), hasOwner, seconds, 0, "Delay", &t);
}

namespace {
template <class Match>
void KillMatching(Match match, bool complete) {
    auto& s = S();
    // Callbacks run by complete may make tweens; those are not killed.
    const size_t count = s.active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenData& t = *s.pool[s.active[i]];
        if (!t.alive || !match(t)) continue;
        if (complete) CompleteNow(t);
        else Retire(t);
    }
}
}  // namespace

void Tween::Kill(const Object* target, bool complete) {
    if (!target) return;
    KillMatching([target](const TweenData& t) { return t.hasTarget && t.target.get() == target; }, complete);
}

void Tween::KillById(int id, bool complete) {
    if (id == 0) return;
    KillMatching([id](const TweenData& t) { return t.id == id; }, complete);
}

void Tween::KillAll(bool complete) {
    KillMatching([](const TweenData&) { return true; }, complete);
}

void Tween::Pause(const Object* target) {
    if (!target) return;
    for (uint32_t idx : S().active)
        if (TweenData& t = *S().pool[idx]; t.alive && t.hasTarget && t.target.get() == target) t.paused = true;
}

void Tween::Play(const Object* target) {
    if (!target) return;
    for (uint32_t idx : S().active)
        if (TweenData& t = *S().pool[idx]; t.alive && t.hasTarget && t.target.get() == target) t.paused = false;
}

bool Tween::IsTweening(const Object* target) {
    if (!target) return false;
    for (uint32_t idx : S().active)
        if (const TweenData& t = *S().pool[idx]; t.alive && t.hasTarget && t.target.get() == target) return true;
    return false;
}

int Tween::ActiveCount() { return S().liveCount; }

}  // namespace engine
