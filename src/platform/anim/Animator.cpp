/*
 * Plays clip states on game objects: the Animation hook calls StepAll, and each running animator
 * picks a state, moves its clip time, fires the events it crossed and writes sampled curve values.
 * A state starts in Enter, which sets the time fields and has Bind resolve curve paths to the
 * targets that Apply writes. Events run game code that may replay, disable, destroy or swap the
 * controller, so FireEvents rechecks after each one. state_ indexes the states of boundController_
 * and means nothing for another controller.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/anim/IkChain.h"
#include "platform/base/Log.h"
#include "platform/anim/SpringBone.h"
#include "platform/scene/Time.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Animator)

namespace {

// Animators between OnEnable and OnDisable, in the order they started.
std::vector<Ref<Animator>>& Running() {
    static std::vector<Ref<Animator>> list;
    return list;
}

const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

bool AnyReceiver(const GameObject& go, std::string_view name) {
    for (const auto& c : go.components())
        if (c->Type().FindMethod(name)) return true;
    return false;
}

}  // namespace

void Animator::Install() {
    // The reset handler is registered on the first call only, while the hook below is added on
    // every call.
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        Engine::RegisterStaticReset([] { Running().clear(); });
    }
    Engine::AddHook(FramePhase::Animation, [] {
        float dt = Time::deltaTime();
        StepAll(dt);
        IkChain::SolveAll();
        SpringBone::StepAll(dt);
    });
}

void Animator::StepAll(float dt) {
    static std::vector<Ref<Animator>> snapshot;  // reused: no allocation per frame
    // Loops over a copy because events and activity changes inside Advance can grow or reorder
    // Running(). An animator enabled meanwhile waits for the next call; one disabled or destroyed
    // meanwhile is skipped.
    snapshot.assign(Running().begin(), Running().end());
    for (const auto& r : snapshot)
        if (Animator* a = r.get(); a && a->running_) a->Advance(dt);
    snapshot.clear();
}

void Animator::OnEnable() {
    running_ = true;
    auto& list = Running();
    if (listIndex_ < 0) {
        listIndex_ = static_cast<int>(list.size());
        list.emplace_back(this);
    }
    // A Play made while stopped counts only if the controller is still the one it was bound to;
    // after a swap, state_ would index the wrong list of states.
    bool keep = playedWhileStopped_ && state_ >= 0 && controller.get() == boundController_;
    playedWhileStopped_ = false;
    if (keep) dirty_ = true;
    else EnterDefault();
}

void Animator::OnDisable() {
    running_ = false;
    playedWhileStopped_ = false;
    triggers_.clear();
    auto& list = Running();
    if (listIndex_ >= 0 && listIndex_ < static_cast<int>(list.size()) && list[listIndex_] == this) {
        // The last animator fills the freed slot and learns its new index. With A, B, C listed,
        // disabling A leaves C, B, and C's listIndex_ becomes 0.
        list[listIndex_] = list.back();
        if (Animator* moved = list[listIndex_].get()) moved->listIndex_ = listIndex_;
        list.pop_back();
    }
    listIndex_ = -1;
}

void Animator::OnDestroy() {
    if (listIndex_ >= 0) OnDisable();
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!controller) {
        Log::Warning("Animator on \"" + gameObject().Path() + "\" has no controller; cannot play \"" +
                     std::string(stateName) + "\"");
        return;
    }
    int s = controller->FindState(stateName);
    if (s < 0) {
        Log::Warning("Animator on \"" + gameObject().Path() + "\": controller \"" + controller->assetName +
                     "\" has no state \"" + std::string(stateName) + "\"");
        return;
    }
    boundController_ = controller.get();
    // Values above 1 pass through. For a 2 s looping clip, 2.5 becomes 5 s: Enter wraps clipTime_
    // to 1 but keeps elapsed_ at 5, so normalizedTime() still reports 2.5.
    float t = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
    Enter(s, t * controller->states()[s].clip->length);
    if (!running_) playedWhileStopped_ = true;
}

void Animator::SetTrigger(std::string_view trigger) {
    if (!controller || !controller->HasTrigger(trigger)) {
        Log::Warning("Animator on \"" + gameObject().Path() + "\": no transition uses the trigger \"" +
                     std::string(trigger) + "\"" + (controller ? " in \"" + controller->assetName + "\"" : ""));
        return;
    }
    if (!IsTriggerSet(trigger)) triggers_.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase_if(triggers_, [&](const std::string& t) { return t == trigger; });
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

bool Animator::HasState(std::string_view stateName) const { return controller && controller->FindState(stateName) >= 0; }

const AnimatorState* Animator::currentState() const {
    // Between a controller swap and the next advance, state_ still indexes the old controller's
    // states, so no state is reported.
    if (!controller || controller.get() != boundController_ || state_ < 0) return nullptr;
    return &controller->states()[state_];
}

const std::string& Animator::currentStateName() const {
    const AnimatorState* st = currentState();
    return st ? st->name : EmptyString();
}

float Animator::currentStateLength() const {
    const AnimatorState* st = currentState();
    if (!st) return 0;
    float k = speed * st->speed;
    return k > 0 ? st->clip->length / k : st->clip->length;
}

float Animator::normalizedTime() const {
    const AnimatorState* st = currentState();
    if (!st || st->clip->length <= 0) return 0;
    // elapsed_ neither wraps nor stops at the end, so the result also grows past 1 while a
    // non-looping state rests on its last frame.
    return elapsed_ / st->clip->length;
}

void Animator::EnterDefault() {
    // Recorded even when null, so that Advance sees no swap and does not come back here every
    // frame.
    boundController_ = controller.get();
    if (controller && !controller->states().empty()) {
        Enter(0, 0);
        return;
    }
    state_ = -1;
    transforms_.clear();
    others_.clear();
}

void Animator::Enter(int state, float clipSeconds) {
    state_ = state;
    const AnimatorState& st = controller->states()[state];
    float len = st.clip->length;
    if (st.loop && len > 0) clipTime_ = Mathf::Repeat(clipSeconds, len);
    else clipTime_ = Mathf::Clamp(clipSeconds, 0, len);
    elapsed_ = clipSeconds;
    fresh_ = true;
    dirty_ = true;
    // Restarting the current state leaves state_ as it was; the changed serial is how FireEvents
    // notices it.
    ++playSerial_;
    Bind();
}

void Animator::Bind() {
    transforms_.clear();
    others_.clear();
    const AnimationClip& clip = *controller->states()[state_].clip;
    GameObject& self = gameObject();
    for (const AnimationCurve& c : clip.curves) {
        GameObject* go = c.path.empty() ? &self : self.Find(c.path);
        if (!go) {
            if (!c.warned)
                Log::Warning("Animator on \"" + self.Path() + "\": clip \"" + clip.name + "\" animates \"" + c.path +
                             "\", which is not below it");
            c.warned = true;
            continue;
        }
        if (c.IsTransform()) {
            auto it = std::find_if(transforms_.begin(), transforms_.end(),
                                   [go](const TransformTarget& t) { return t.go == go; });
            if (it == transforms_.end()) {
                transforms_.push_back({go, {}});
                it = transforms_.end() - 1;
            }
            // The enum value is the channel index, so transform targets must stay 0 to 8 in the
            // order Apply reads them. A second curve for the same channel replaces the first.
            it->channel[static_cast<int>(c.target)] = &c;
        } else if (c.target == AnimatedProperty::Active) {
            others_.push_back({go, nullptr, &c});
        } else {
            Component* found = nullptr;
            for (const auto& comp : go->components())
                if (&comp->Type() == c.componentType || comp->Type().name == c.componentType->name) {
                    found = comp.get();
                    break;
                }
            if (!found) {
                if (!c.warned)
                    Log::Warning("Animator on \"" + self.Path() + "\": clip \"" + clip.name + "\" animates " +
                                 c.property + " on \"" + go->Path() + "\", which has no " + c.componentType->name);
                c.warned = true;
                continue;
            }
            others_.push_back({go, found, &c});
        }
    }
    // Active flags last: switching an object off runs its disable steps, which
    // may look at values this frame already wrote.
    std::stable_partition(others_.begin(), others_.end(),
                          [](const OtherTarget& o) { return o.curve->target != AnimatedProperty::Active; });
}

// The controller's transition order is the priority: the first entry that fits both the current
// state and a set trigger wins. Only that trigger is used up; the others stay set for later
// advances.
bool Animator::TakeTriggerTransition() {
    for (const AnimatorTransition& t : controller->transitions()) {
        if (t.trigger.empty() || (t.from != state_ && t.from != AnimatorTransition::kAnyState)) continue;
        auto it = std::find(triggers_.begin(), triggers_.end(), t.trigger);
        if (it == triggers_.end()) continue;
        triggers_.erase(it);
        Enter(t.to, 0);
        return true;
    }
    return false;
}

bool Animator::FireEvents(float lo, float hi, bool includeLo) {
    // Held here: an event may swap the controller, which could free the clip.
    AnimationClipPtr clip = controller->states()[state_].clip;
    // Both searches need the events sorted by time. Neighbouring frames share a boundary but count
    // it once: an event at 0.5 fires for 0.4 to 0.5, not again for 0.5 to 0.6.
    const auto& evs = clip->events;
    if (evs.empty()) return true;
    auto it = includeLo
                  ? std::lower_bound(evs.begin(), evs.end(), lo,
                                     [](const AnimationEvent& e, float t) { return e.time < t; })
                  : std::upper_bound(evs.begin(), evs.end(), lo,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    Ref<Animator> self(this);
    const uint32_t serial = playSerial_;
    for (; it != evs.end() && it->time <= hi; ++it) {
        GameObject& go = gameObject();
        if (!AnyReceiver(go, it->functionName)) {
            if (!it->warned)
                Log::Warning("Animator on \"" + go.Path() + "\": clip \"" + clip->name + "\" calls \"" +
                             it->functionName + "\", which no component of the object has");
            it->warned = true;
            continue;
        }
        Component::SendMessage(go, it->functionName, it->arg);
        // self is tested first because the handler may have destroyed this animator, and the other
        // checks read its members.
        if (!self || !running_ || serial != playSerial_ || controller.get() != boundController_) return false;
    }
    return true;
}

void Animator::Advance(float dt) {
    if (controller.get() != boundController_) EnterDefault();  // the controller was swapped
    if (state_ < 0) return;
    // At most one trigger transition happens per advance, and the new state then receives this
    // frame's whole step.
    if (!triggers_.empty()) TakeTriggerTransition();
    const AnimatorState& st = controller->states()[state_];
    const float len = st.clip->length;
    const float step = dt * speed * st.speed;
    if (step > 0) {
        // Cleared only when time really moves, so events at the start time are not lost while the
        // step is 0.
        const bool includeLo = fresh_;
        fresh_ = false;
        float t0 = clipTime_;
        if (st.loop && len > 0) {
            float t1 = t0 + step;
            bool lo = includeLo;
            // With len 1, clipTime_ 0.9 and step 0.3, t1 is 1.2: the first round fires events
            // after 0.9 up to 1, then t1 becomes 0.2 and the second fires 0 to 0.2. Landing
            // exactly on len does not wrap, so events at 0 wait for the next advance.
            for (int wraps = 0;; ++wraps) {
                // Leaves the time fields alone: the event may have started another state, whose
                // clipTime_ and elapsed_ would be overwritten here.
                if (!FireEvents(t0, std::min(t1, len), lo)) return;
                if (t1 <= len) break;
                t1 -= len;
                t0 = 0;
                lo = true;
                // A frame longer than several loops fires the events of the last loop only.
                if (wraps >= 4) t1 = Mathf::Repeat(t1, len);
            }
            clipTime_ = t1;
            elapsed_ += step;
            dirty_ = true;
        } else {
            // A looping clip of zero length also comes here, since it has no length to wrap by.
            float t1 = std::min(t0 + step, len);
            if (!FireEvents(t0, t1, includeLo)) return;
            if (t1 != t0 || includeLo) dirty_ = true;
            clipTime_ = t1;
            elapsed_ += step;
            if (t0 + step >= len && !st.loop) {
                int next = controller->ExitTarget(state_);
                if (next >= 0) {
                    // Must precede Enter, which replaces the bindings and the clip time. Time past
                    // the end is dropped: with len 1, clipTime_ 0.95 and step 0.1, the next state
                    // starts at 0, not 0.05.
                    if (dirty_) Apply();  // the last frame of the ending state
                    Enter(next, 0);
                    return;  // the next state applies on its first advance
                }
            }
        }
    }
    if (dirty_) {
        // Cleared before Apply, because switching an object on or off can run code that starts a
        // state and sets the flag again.
        dirty_ = false;
        Apply();
    }
}

void Animator::Apply() {
    const float t = clipTime_;
    float v[4];
    // Replaces only the axes that have a curve; the others keep the value passed in.
    auto sample3 = [&](const AnimationCurve* const* ch, Vector3 value) {
        float* f[3] = {&value.x, &value.y, &value.z};
        for (int k = 0; k < 3; ++k)
            if (ch[k]) {
                ch[k]->Sample(t, v);
                *f[k] = v[0];
            }
        return value;
    };
    for (const TransformTarget& tt : transforms_) {
        GameObject* go = tt.go.get();
        if (!go) continue;
        const AnimationCurve* const* ch = tt.channel;
        if (ch[0] || ch[1] || ch[2]) go->SetLocalPosition(sample3(ch, go->localPosition()));
        if (ch[3] || ch[4] || ch[5]) {
            Vector3 base = (ch[3] && ch[4] && ch[5]) ? Vector3{} : go->localEulerAngles();
            go->SetLocalEulerAngles(sample3(ch + 3, base));
        }
        if (ch[6] || ch[7] || ch[8]) go->SetLocalScale(sample3(ch + 6, go->localScale()));
    }
    for (const OtherTarget& o : others_) {
        const AnimationCurve& c = *o.curve;
        c.Sample(t, v);
        if (c.target == AnimatedProperty::Active) {
            if (GameObject* go = o.go.get(); go && go->activeSelf() != (v[0] != 0)) go->SetActive(v[0] != 0);
            continue;
        }
        Component* comp = o.component.get();
        if (!comp) continue;
        switch (c.target) {
            case AnimatedProperty::FieldFloat: c.field->setFloat(*comp, v[0]); break;
            // Integers round to the nearest, so 2.6 gives 3. The sprite index below is cut
            // instead, so 1.9 still picks sprite 1, and an index past the list leaves the field
            // unchanged.
            case AnimatedProperty::FieldInt: c.field->setInt(*comp, static_cast<int>(std::lround(v[0]))); break;
            case AnimatedProperty::FieldBool: c.field->setBool(*comp, v[0] != 0); break;
            case AnimatedProperty::FieldColor: c.field->setColor(*comp, Color{v[0], v[1], v[2], v[3]}); break;
            case AnimatedProperty::FieldVector3: c.field->setVector3(*comp, Vector3{v[0], v[1], v[2]}); break;
            case AnimatedProperty::FieldSprite: {
                size_t i = static_cast<size_t>(v[0]);
                if (i < c.sprites.size()) c.field->setAsset(*comp, c.sprites[i]);
                break;
            }
            default: break;
        }
    }
}

}  // namespace engine
