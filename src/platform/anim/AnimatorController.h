// AnimatorController: the states an Animator moves between, and how.
//
// Content: a JSON file under assets/animations/ (format in
// docs/animation-format.md), loaded once and shared by every Animator that
// names it. A state plays one clip at a speed; the first state is the default
// one, entered when the Animator starts. A state's name defaults to its clip's
// name, so "play the state named after the clip" works without extra data.
//
// Transitions:
//   - by trigger: {"from": "Idle", "trigger": "Wave", "to": "Waving"}; "from": "*"
//     means from any state. A trigger stays set until a transition uses it.
//   - at the end: {"from": "Waving", "to": "Idle"} (no trigger) when a
//     non-looping state reaches the end of its clip.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Fields.h"

namespace engine {

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;  // never null in a loaded controller
    float speed = 1;        // multiplies the Animator's speed; >= 0
    bool loop = false;      // the clip's own flag unless the state overrides it
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index, or kAnyState
    int to = 0;            // state index
    std::string trigger;   // empty: taken when a non-looping `from` state ends
};

class AnimatorController;
using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

class AnimatorController {
public:
    std::string assetName;  // "animations/character.json"; empty if built in code

    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    // Every clip of the controller once, in the order its states list them, so
    // clips()[0] is the default state's clip (the characters' idle pose).
    const std::vector<AnimationClipPtr>& clips() const { return clips_; }

    // Index of the state with that name, or -1.
    int FindState(std::string_view name) const;
    AnimationClipPtr FindClip(std::string_view clipName) const;
    bool HasTrigger(std::string_view trigger) const;
    // The end-of-clip transition's target for a state, or -1.
    int ExitTarget(int state) const { return state >= 0 && state < int(exitTargets_.size()) ? exitTargets_[state] : -1; }

    // Loads once and caches by name. A missing or broken file is logged naming
    // it and gives null; a bad state or transition is logged with its JSON
    // pointer and left out.
    static AnimatorControllerPtr Load(const std::string& assetName);
    // From JSON already read; errors logged as "<sourceName>: <pointer>: <message>".
    // Inline clips are named "<sourceName>#<clip name>".
    static AnimatorControllerPtr FromJson(const json& j, const std::string& sourceName);
    static void ClearCache();

private:
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<AnimationClipPtr> clips_;
    std::vector<int> exitTargets_;  // per state
};

// In scene files: the controller's asset name, "animations/character.json".
template <>
struct FieldTraits<AnimatorControllerPtr> {
    static constexpr bool kAsset = true;  // animation may swap it (FieldInfo::setAsset)
    static const char* Kind() { return "animatorController"; }
    static void Load(AnimatorControllerPtr& v, const json& j, FieldLoadContext& ctx);
    static void Dump(const AnimatorControllerPtr& v, json& out);
    static void Remap(AnimatorControllerPtr&, const CloneMap&) {}
};

}  // namespace engine
