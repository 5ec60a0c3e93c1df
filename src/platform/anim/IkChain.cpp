#include "platform/anim/IkChain.h"

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/base/Log.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(IkChain)

namespace {

std::vector<Ref<IkChain>>& Running() {
    static std::vector<Ref<IkChain>> list;
    static bool resetRegistered = [] {
        Engine::RegisterStaticReset([] { Running().clear(); });
        return true;
    }();
    (void)resetRegistered;
    return list;
}

// A point in the space the bone turns in: its parent's, or the world for a root.
Vector3 ToParentSpace(const GameObject& bone, Vector3 world) {
    const GameObject* p = bone.parent();
    return p ? p->InverseTransformPoint(world) : world;
}

// Turns a bone by worldDegrees about z as seen in the world: a mirrored parent
// turns the other way round.
void TurnInWorld(GameObject& bone, float worldDegrees) {
    float sign = 1;
    if (const GameObject* p = bone.parent()) {
        Matrix4x4 m = p->localToWorldMatrix();
        if (m.m[0][0] * m.m[1][1] - m.m[1][0] * m.m[0][1] < 0) sign = -1;
    }
    bone.SetLocalRotation(Quaternion::AngleAxis(sign * worldDegrees, {0, 0, 1}) * bone.localRotation());
}

float SignedAngle(Vector3 a, Vector3 b) {  // degrees from a to b in the xy plane
    return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * kRad2Deg;
}

// Two bones: bends the middle joint so the tip is as far from the root as the
// target (law of cosines), keeping the side it bends to. CCD converges slowly
// near a straight arm, so two-bone chains start from this.
void BendMiddle(GameObject& root, GameObject& mid, GameObject& tip, Vector3 goal) {
    Vector3 r = root.position(), m = mid.position(), t = tip.position();
    Vector3 u{r.x - m.x, r.y - m.y, 0}, w{t.x - m.x, t.y - m.y, 0};
    float l1 = u.Length(), l2 = w.Length();
    if (l1 < 1e-6f || l2 < 1e-6f) return;
    float d = std::hypot(goal.x - r.x, goal.y - r.y);
    d = Mathf::Clamp(d, std::fabs(l1 - l2), l1 + l2);
    float c = Mathf::Clamp((l1 * l1 + l2 * l2 - d * d) / (2 * l1 * l2), -1, 1);
    float wanted = std::acos(c) * kRad2Deg;  // interior angle at the middle joint
    float current = SignedAngle(u, w);
    float side = current < 0 ? -1.0f : 1.0f;
    TurnInWorld(mid, side * wanted - current);
}

}  // namespace

void IkChain::OnEnable() {
    auto& list = Running();
    if (listIndex_ < 0) {
        listIndex_ = static_cast<int>(list.size());
        list.emplace_back(this);
    }
}

void IkChain::OnDisable() {
    auto& list = Running();
    if (listIndex_ >= 0 && listIndex_ < static_cast<int>(list.size()) && list[listIndex_] == this) {
        list[listIndex_] = list.back();
        if (IkChain* moved = list[listIndex_].get()) moved->listIndex_ = listIndex_;
        list.pop_back();
    }
    listIndex_ = -1;
}

void IkChain::OnDestroy() {
    if (listIndex_ >= 0) OnDisable();
}

void IkChain::SolveAll() {
    for (size_t i = 0; i < Running().size(); ++i)  // Solve never enables or disables chains
        if (IkChain* c = Running()[i].get(); c && c->isActiveAndEnabled()) c->Solve();
}

bool IkChain::ChainValid() {
    bool ok = bones.size() >= 2;
    for (size_t i = 0; ok && i < bones.size(); ++i) {
        if (!bones[i]) ok = false;
        else if (i > 0 && (bones[i] == bones[i - 1] || !bones[i]->IsChildOf(bones[i - 1].get()))) ok = false;
    }
    if (!ok && !warned_) {
        warned_ = true;
        Log::Warning("IkChain on \"" + gameObject().Path() +
                     "\": bones must list at least two objects from the root to the tip, each below the one before");
    }
    return ok;
}

void IkChain::Solve() {
    GameObject* goal = target.get();
    if (!goal || weight <= 0 || !ChainValid()) return;
    const size_t n = bones.size();
    before_.resize(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) before_[i] = bones[i]->localRotation();

    const Vector3 goalWorld = goal->position();
    GameObject& tip = *bones[n - 1];
    // Turns bone k so the tip points at the goal, in the space the bone turns in.
    auto aim = [&](GameObject& bone) {
        Vector3 pivot = bone.parent() ? bone.localPosition() : bone.position();
        Vector3 a = ToParentSpace(bone, tip.position()) - pivot;
        Vector3 b = ToParentSpace(bone, goalWorld) - pivot;
        if (std::hypot(a.x, a.y) < 1e-6f || std::hypot(b.x, b.y) < 1e-6f) return;
        float turn = SignedAngle(a, b);
        if (std::fabs(turn) > 1e-5f) bone.SetLocalRotation(Quaternion::AngleAxis(turn, {0, 0, 1}) * bone.localRotation());
    };
    bool done = false;
    if (n == 3) {
        BendMiddle(*bones[0], *bones[1], tip, goalWorld);
        aim(*bones[0]);
        done = Vector3::Distance(tip.position(), goalWorld) < tolerance;
    }
    for (int pass = 0; !done && pass < iterations; ++pass) {
        for (size_t k = n - 1; k-- > 0;) aim(*bones[k]);
        done = Vector3::Distance(tip.position(), goalWorld) < tolerance;
    }
    if (weight < 1)
        for (size_t i = 0; i + 1 < n; ++i)
            bones[i]->SetLocalRotation(Quaternion::Slerp(before_[i], bones[i]->localRotation(), weight));
}

}  // namespace engine
