/*
 * Turns controller JSON into states, clips and transitions, and keeps one shared controller per
 * asset name. FromJson reads the states first, because transitions are then resolved from state
 * names to indices into that list. A bad entry is reported through the load context and left out
 * while the rest still loads, so a controller can be usable and have errors at once. Scene fields
 * reach all this through FieldTraits, which stores just the asset name.
 */
#include "platform/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "platform/base/Log.h"

namespace engine {

namespace {

std::map<std::string, AnimatorControllerPtr, std::less<>>& Cache() {
    static std::map<std::string, AnimatorControllerPtr, std::less<>> cache;
    return cache;
}

}  // namespace

// The index returned is the one that transitions, exitTargets_ and the Animator's state_ use, so
// states_ must not be reordered once loaded.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimationClipPtr AnimatorController::FindClip(std::string_view clipName) const {
    for (const auto& c : clips_)
        if (c->name == clipName) return c;
    return nullptr;
}

bool AnimatorController::HasTrigger(std::string_view trigger) const {
    for (const auto& t : transitions_)
        if (t.trigger == trigger) return true;
    return false;
}

AnimatorControllerPtr AnimatorController::FromJson(const json& j, const std::string& sourceName) {
    detail::AssetLoadContext ctx(sourceName);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->assetName = sourceName;
    // JSON of the wrong shape gives a controller without states, not null, so Load can use the
    // result unchecked. An Animator given one simply has no current state.
    if (!j.is_object() || !j.contains("states") || !j["states"].is_array()) {
        ctx.Fail("expected {\"states\": [...], \"transitions\": [...]}");
        return ctrl;
    }
    {
        FieldLoadContext::Scope ss(ctx, "states");
        const json& states = j["states"];
        for (size_t i = 0; i < states.size(); ++i) {
            FieldLoadContext::Scope s(ctx, i);
            const json& sj = states[i];
            if (!sj.is_object()) { ctx.Fail("expected a state {\"name\", \"clip\", \"speed\", \"loop\"}"); continue; }
            AnimatorState st;
            if (sj.contains("name")) {
                FieldLoadContext::Scope ns(ctx, "name");
                if (!sj["name"].is_string() || sj["name"].get<std::string>().empty()) {
                    ctx.Fail("expected a non-empty string");
                    continue;
                }
                st.name = sj["name"].get<std::string>();
            }
            {
                FieldLoadContext::Scope cs(ctx, "clip");
                const json* cj = sj.contains("clip") ? &sj["clip"] : nullptr;
                if (cj && cj->is_string()) {
                    st.clip = AnimationClip::Load(cj->get<std::string>());
                    if (!st.clip) { ctx.Fail("cannot load clip \"" + cj->get<std::string>() + "\""); continue; }
                    // The clip file's own errors count as this controller's too (they were logged once).
                    for (const std::string& e : detail::AssetErrors(cj->get<std::string>()))
                        detail::AssetErrors(sourceName).push_back(e);
                } else if (cj && cj->is_object()) {
                    // An unnamed state passes a name built from its position, so the third entry
                    // hands over "State2".
                    st.clip = AnimationClip::FromJson(*cj, ctx, st.name.empty() ? "State" + std::to_string(i) : st.name);
                    if (!st.clip) continue;
                    st.clip->assetName = sourceName + "#" + st.clip->name;
                } else {
                    ctx.Fail("expected a clip: its asset name or the clip itself");
                    continue;
                }
            }
            if (st.name.empty()) st.name = st.clip->name;
            // The clip's flag goes in first, so a state without a "loop" key keeps it.
            st.loop = st.clip->loop;
            if (sj.contains("speed")) {
                FieldLoadContext::Scope ps(ctx, "speed");
                FieldTraits<float>::Load(st.speed, sj["speed"], ctx);
                // A negative speed is reported but the state stays, playing at 1; 0 is accepted.
                if (st.speed < 0) { ctx.Fail("speed must be >= 0"); st.speed = 1; }
            }
            if (sj.contains("loop")) {
                FieldLoadContext::Scope ls(ctx, "loop");
                FieldTraits<bool>::Load(st.loop, sj["loop"], ctx);
            }
            // The first state of a name wins. Two unnamed states that play the same clip clash
            // here too, since both take the clip's name.
            if (ctrl->FindState(st.name) >= 0) {
                ctx.Fail("a second state named \"" + st.name + "\"; it is left out");
                continue;
            }
            // Compared by pointer, so a clip shared by several states is listed once.
            if (std::find(ctrl->clips_.begin(), ctrl->clips_.end(), st.clip) == ctrl->clips_.end())
                ctrl->clips_.push_back(st.clip);
            // Skipped entries leave no gap: if the first JSON state is bad, the second gets index
            // 0 and becomes the default.
            ctrl->states_.push_back(std::move(st));
        }
        if (ctrl->states_.empty()) ctx.Fail("the controller has no states");
    }
    // Sized only now that the list of states is final; -1 means no end-of-clip transition.
    ctrl->exitTargets_.assign(ctrl->states_.size(), -1);
    if (j.contains("transitions")) {
        FieldLoadContext::Scope ts(ctx, "transitions");
        const json& trs = j["transitions"];
        if (!trs.is_array()) ctx.Fail("expected an array of transitions");
        for (size_t i = 0; trs.is_array() && i < trs.size(); ++i) {
            FieldLoadContext::Scope s(ctx, i);
            const json& tj = trs[i];
            if (!tj.is_object() || !tj.contains("from") || !tj["from"].is_string() || !tj.contains("to") ||
                !tj["to"].is_string()) {
                ctx.Fail("expected {\"from\": state or \"*\", \"to\": state, \"trigger\": name (optional)}");
                continue;
            }
            AnimatorTransition t;
            std::string from = tj["from"].get<std::string>(), to = tj["to"].get<std::string>();
            // "*" keeps the default kAnyState. That is -1, the same value FindState returns for an
            // unknown name, so the failure check has to stay inside this branch.
            if (from != "*") {
                t.from = ctrl->FindState(from);
                if (t.from < 0) {
                    FieldLoadContext::Scope fs(ctx, "from");
                    ctx.Fail("no state named \"" + from + "\"");
                    continue;
                }
            }
            t.to = ctrl->FindState(to);
            if (t.to < 0) {
                FieldLoadContext::Scope fs(ctx, "to");
                ctx.Fail("no state named \"" + to + "\"");
                continue;
            }
            if (tj.contains("trigger")) {
                FieldLoadContext::Scope gs(ctx, "trigger");
                if (!tj["trigger"].is_string() || tj["trigger"].get<std::string>().empty()) {
                    ctx.Fail("expected the trigger's name");
                    continue;
                }
                t.trigger = tj["trigger"].get<std::string>();
            } else {
                if (t.from == AnimatorTransition::kAnyState) {
                    ctx.Fail("an end-of-clip transition needs a \"from\" state (or give it a \"trigger\")");
                    continue;
                }
                // A state has room for one exit target, so the first such transition wins.
                if (ctrl->exitTargets_[t.from] >= 0) {
                    ctx.Fail("state \"" + from + "\" already has an end-of-clip transition; this one is left out");
                    continue;
                }
                // Reported, yet still stored; the Animator asks for an exit target only when the
                // state does not loop.
                if (ctrl->states_[t.from].loop)
                    ctx.Fail("state \"" + from + "\" loops, so its end-of-clip transition is never taken");
                ctrl->exitTargets_[t.from] = t.to;
            }
            // End-of-clip transitions are listed here as well, with an empty trigger, which the
            // Animator's trigger search skips.
            ctrl->transitions_.push_back(std::move(t));
        }
    }
    return ctrl;
}

AnimatorControllerPtr AnimatorController::Load(const std::string& assetName) {
    auto& cache = Cache();
    if (auto it = cache.find(assetName); it != cache.end()) return it->second;
    AnimatorControllerPtr ctrl;
    json j;
    detail::AssetErrors(assetName).clear();  // this read's errors only
    if (detail::ReadAssetJson(assetName, j)) {
        ctrl = FromJson(j, assetName);
        ctrl->assetName = assetName;
    }
    // A cached null makes later calls return null without reading the file again, until
    // ClearCache.
    cache[assetName] = ctrl;  // failures too: reported once
    return ctrl;
}

// Animators that hold a controller keep it alive through their shared pointer; the next Load of
// that name builds a new one.
void AnimatorController::ClearCache() { Cache().clear(); }

// Null clears the field without an error, and a value of another type leaves it unchanged. A
// controller with some bad entries is still assigned, with its errors passed on to ctx.
void FieldTraits<AnimatorControllerPtr>::Load(AnimatorControllerPtr& v, const json& j, FieldLoadContext& ctx) {
    if (j.is_null()) { v = nullptr; return; }
    if (!j.is_string()) { ctx.Fail("expected an animator controller's asset name (a string) or null"); return; }
    v = AnimatorController::Load(j.get<std::string>());
    if (!v)
        ctx.Fail("cannot load animator controller \"" + j.get<std::string>() + "\"" +
                 detail::FirstAssetError(j.get<std::string>()));
    else detail::ReportAssetErrors(j.get<std::string>(), ctx);
}

// A controller without an asset name is written as null, so one built in code does not come back
// when the scene is loaded.
void FieldTraits<AnimatorControllerPtr>::Dump(const AnimatorControllerPtr& v, json& out) {
    out = !v || v->assetName.empty() ? json(nullptr) : json(v->assetName);
}

}  // namespace engine
