/*
 * Swings an object by simulating its end as a damped weight in world space and turning the object
 * toward it. Enabled components sit in a shared list that StepAll walks; the first Step after
 * enabling only records the rest pose, and later ones integrate the end and derive the rotation
 * from it. Disabling leaves the list and restores the rest pose.
 */
#include "platform/anim/SpringBone.h"

#include <cmath>

#include "platform/scene/Engine.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(SpringBone)

namespace {

std::vector<Ref<SpringBone>>& Running() {
    static std::vector<Ref<SpringBone>> list;
    static bool resetRegistered = [] {
        Engine::RegisterStaticReset([] { Running().clear(); });
        return true;
    }();
    (void)resetRegistered;
    return list;
}

// Longer frames are split so the spring is integrated finely: a dt of 0.02 s becomes 3 steps of
// 1/150 s.
constexpr float kMaxSubstep = 1.0f / 120.0f;

}  // namespace

void SpringBone::OnEnable() {
    auto& list = Running();
    if (listIndex_ < 0) {
        listIndex_ = static_cast<int>(list.size());
        list.emplace_back(this);
    }
}

void SpringBone::OnDisable() {
    auto& list = Running();
    // A static reset empties the list without touching listIndex_, so the index is checked against
    // the entry before use.
    if (listIndex_ >= 0 && listIndex_ < static_cast<int>(list.size()) && list[listIndex_] == this) {
        list[listIndex_] = list.back();
        if (SpringBone* moved = list[listIndex_].get()) moved->listIndex_ = listIndex_;
        list.pop_back();
    }
    // Must follow the swap: when this is the last entry, moved is this very component and has just
    // had its index set again.
    listIndex_ = -1;
    // Before the first step rest_ holds no recorded pose, so there is nothing to restore.
    if (started_) gameObject().SetLocalRotation(rest_);
    started_ = false;
    swing_ = 0;
}

void SpringBone::OnDestroy() {
    if (listIndex_ >= 0) OnDisable();
}

void SpringBone::StepAll(float dt) {
    if (dt <= 0) return;
    for (size_t i = 0; i < Running().size(); ++i)
        if (SpringBone* s = Running()[i].get(); s && s->isActiveAndEnabled()) s->Step(dt);
}

void SpringBone::Step(float dt) {
    GameObject& go = gameObject();
    if (!started_) {
        started_ = true;
        rest_ = go.localRotation();
        tip_ = go.TransformPoint(tipOffset);
        velocity_ = {};
        swing_ = 0;
        return;
    }
    if (!(dt > 0)) return;
    // Where the end would be in the rest pose, with the parent where it is now.
    go.SetLocalRotation(rest_);
    const Vector3 pivot = go.position();
    const Vector3 goal = go.TransformPoint(tipOffset);
    const float length = std::hypot(goal.x - pivot.x, goal.y - pivot.y);
    if (length < 1e-6f) return;

    int steps = static_cast<int>(std::ceil(dt / kMaxSubstep));
    float h = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        // tip_ stays in world space between frames while goal moves with the parent; that gap is
        // what makes the part lag.
        Vector3 acc = (goal - tip_) * stiffness - velocity_ * damping;
        velocity_ += acc * h;
        tip_ += velocity_ * h;
        // Keep the end at the part's length from the pivot; drop the stretching speed.
        Vector3 radial{tip_.x - pivot.x, tip_.y - pivot.y, 0};
        float r = radial.Length();
        // An end on the pivot has no direction to scale, so it restarts at the goal.
        if (r < 1e-6f) { tip_ = goal; velocity_ = {}; continue; }
        radial = radial / r;
        tip_ = Vector3{pivot.x, pivot.y, goal.z} + radial * length;
        velocity_ -= radial * Vector3::Dot(velocity_, radial);
    }

    // The turn from the rest direction to the simulated end, in the parent's space.
    const GameObject* p = go.parent();
    // Measured in the parent's space because the local rotation acts there. From a = (0, -1) to b
    // = (1, -1) the turn is +45 degrees.
    Vector3 pivotP = p ? go.localPosition() : pivot;
    Vector3 a = (p ? p->InverseTransformPoint(goal) : goal) - pivotP;
    Vector3 b = (p ? p->InverseTransformPoint(tip_) : tip_) - pivotP;
    float turn = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * kRad2Deg;
    float limit = std::fabs(maxAngle);
    if (std::fabs(turn) > limit) {
        // Keeps the side of the swing: with a limit of 80, -95 becomes -80.
        turn = std::copysign(limit, turn);
        // Put the simulated end where the limit holds it, so it doesn't wind up beyond.
        go.SetLocalRotation(Quaternion::AngleAxis(turn, {0, 0, 1}) * rest_);
        tip_ = go.TransformPoint(tipOffset);
        velocity_ = {};
    }
    swing_ = turn;
    go.SetLocalRotation(Quaternion::AngleAxis(turn, {0, 0, 1}) * rest_);
}

}  // namespace engine
