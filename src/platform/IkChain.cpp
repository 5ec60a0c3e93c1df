/*
 * Turns the bones of each enabled chain about the z axis so that the chain's tip reaches its
 * target. Chains join a shared list when enabled and leave it when disabled; SolveAll walks that
 * list and Solve works on one chain. Solve aims one bone at a time, from the one next to the tip
 * back to the root, and repeats until the tip is close enough or the passes run out.
 */
#include "platform/IkChain.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(IkChain)

namespace {

// The reset hook is registered on the first call only. Its lambda runs later, so the nested
// Running() call never re-enters the static's initialisation.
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
    // The index may be stale after the static reset has emptied the list, so range and identity
    // are both checked before a slot is touched.
    if (listIndex_ >= 0 && listIndex_ < static_cast<int>(list.size()) && list[listIndex_] == this) {
        // The last chain fills the gap and takes over its index: removing A from [A, B, C] leaves
        // [C, B], with C at 0.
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

// Objects between two listed bones are allowed, since each bone need only be somewhere below the
// previous one. The walk stops at the first bad entry.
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
    // The tip itself is never turned, so n - 1 rotations are enough.
    before_.resize(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) before_[i] = bones[i]->localRotation();

    const Vector3 goalWorld = goal->position();
    GameObject& tip = *bones[n - 1];
    for (int pass = 0; pass < iterations; ++pass) {
        // Testing before decrementing lets the unsigned k run from n - 2 down to 0 without
        // wrapping.
        for (size_t k = n - 1; k-- > 0;) {
            GameObject& bone = *bones[k];
            // The pivot must be in the same space as a and b: the parent's, or the world for a
            // root.
            Vector3 pivot = bone.parent() ? bone.localPosition() : bone.position();
            Vector3 a = ToParentSpace(bone, tip.position()) - pivot;
            Vector3 b = ToParentSpace(bone, goalWorld) - pivot;
            // A direction of almost no length has no usable angle.
            if (std::hypot(a.x, a.y) < 1e-6f || std::hypot(b.x, b.y) < 1e-6f) continue;
            // Signed angle from a to b, by cross and dot product: a = (1, 0), b = (0, 1) gives
            // atan2(1, 0), or 90 degrees.
            float turn = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * kRad2Deg;
            if (std::fabs(turn) < 1e-5f) continue;
            bone.SetLocalRotation(Quaternion::AngleAxis(turn, {0, 0, 1}) * bone.localRotation());
        }
        if (Vector3::Distance(tip.position(), goalWorld) < tolerance) break;
    }
    // Blends from the rotations saved before the first pass; a weight of 0.25 keeps a quarter of
    // the turn.
    if (weight < 1)
        for (size_t i = 0; i + 1 < n; ++i)
            bones[i]->SetLocalRotation(Quaternion::Slerp(before_[i], bones[i]->localRotation(), weight));
}

}  // namespace engine
