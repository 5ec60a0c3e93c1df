/*
 * Checks the set-up of prop components in a scene and reports what is missing. Each check visits
 * the components of one type through ForEachInScene and files errors against the object that
 * carries them, carrying on after a failure so that one pass lists all it finds. The checks only
 * read the components and share no state of their own. RegisterPropRules hands them to the
 * validator under readable names.
 */
#include "props/PropRules.h"

#include <string>

#include "core/SceneRules.h"
#include "items/Interactable.h"
#include "platform/anim/Animator.h"
#include "platform/io/SceneValidator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "props/DacingLights.h"
#include "props/ForSwitch.h"
#include "props/ObjectGenerator.h"
#include "props/StateChangerObject.h"
#include "props/SwitcherObject.h"
#include "props/VendingMachine.h"

namespace game {

using engine::GameObject;
using engine::Scene;
using engine::SceneValidator;

namespace {

// Asks for a BoxCollider2D in particular; a collider of another shape does not satisfy this rule.
void CheckSwitchCollider(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<SwitcherObject>(scene, [&](SwitcherObject& s) {
        if (!s.GetComponent<engine::BoxCollider2D>())
            r.Error(s.gameObject(), "a SwitcherObject needs a BoxCollider2D on its object: it is the switch's tap area");
    });
}

void CheckSwitchParticles(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<SwitcherObject>(scene, [&](SwitcherObject& s) {
        if (!s.isParticleSystemBased) return;
        size_t set = 0;
        for (auto& ps : s.arrayOfParticleSystems)
            if (ps) ++set;
        // An empty list has 0 set out of 0 entries, so comparing the counts alone would pass it;
        // hence the separate test for zero. Three entries with one empty give 2 against 3 and
        // fail. Either case yields a single error.
        if (set == 0 || set != s.arrayOfParticleSystems.size())
            r.Error(s.gameObject(), "a particle switch (isParticleSystemBased) needs at least one particle system in "
                                    "arrayOfParticleSystems, and no empty entry");
    });
}

// CycleLength counts only the list chosen by isSpriteBased, so filling the other list does not
// help. The tests are independent: an object with an empty cycle, no collider and no renderer or
// animator gets three errors.
void CheckStateCycle(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<StateChangerObject>(scene, [&](StateChangerObject& s) {
        const char* list = s.isSpriteBased ? "arrayOfSpritesToChangeWith" : "arrayOfAnimatioinClips";
        if (s.CycleLength() == 0) r.Error(s.gameObject(), std::string("a StateChangerObject's cycle is empty: fill ") + list);
        if (!s.GetComponent<engine::Collider2D>())
            r.Error(s.gameObject(), "a StateChangerObject needs a collider on its object to hear presses");
        if (s.isSpriteBased && !s.GetComponent<engine::SpriteRenderer>())
            r.Error(s.gameObject(), "a sprite cycle needs a SpriteRenderer on the StateChangerObject's object");
        if (!s.isSpriteBased && !s.GetComponent<engine::Animator>())
            r.Error(s.gameObject(), "a clip cycle needs an Animator on the StateChangerObject's object");
    });
}

// SMG is demanded only when hasMiniGame is set. StartOnComplete without hasMiniGame is a separate
// error, since such a plug waits for a game it does not have.
void CheckPlug(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<ForSwitch>(scene, [&](ForSwitch& s) {
        if (!s.plug) r.Error(s.gameObject(), "ForSwitch: plug (the plug's collider) is not set");
        if (s.hasMiniGame && !s.SMG) r.Error(s.gameObject(), "ForSwitch: hasMiniGame is set but SMG (the wiring game) is not");
        if (s.StartOnComplete && !s.hasMiniGame)
            r.Error(s.gameObject(), "ForSwitch: a StartOnComplete plug needs hasMiniGame, or nothing would ever plug it in");
    });
}

void CheckGenerator(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<ObjectGenerator>(scene, [&](ObjectGenerator& g) {
        if (!g.GetComponent<engine::Collider2D>()) r.Error(g.gameObject(), "an ObjectGenerator needs a collider to hear presses");
        if (!g.instantiationPoint) r.Error(g.gameObject(), "ObjectGenerator: instantiationPoint (the output point) is not set");
        // Each empty entry gets its own error with a zero-based index, so a gap in second place is
        // reported as [1]. An empty list passes, as the loop never runs.
        for (size_t i = 0; i < g.arrayOfObjectsHolding.size(); ++i)
            if (!g.arrayOfObjectsHolding[i]) r.Error(g.gameObject(), "arrayOfObjectsHolding[" + std::to_string(i) + "] is not set");
    });
}

void CheckVending(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<VendingMachine>(scene, [&](VendingMachine& v) {
        for (size_t i = 0; i < v.ObjectsToGenerate.size(); ++i)
            if (!v.ObjectsToGenerate[i]) r.Error(v.gameObject(), "ObjectsToGenerate[" + std::to_string(i) + "] is not set");
        for (size_t i = 0; i < v.ItemsInMachine.size(); ++i)
            if (!v.ItemsInMachine[i]) r.Error(v.gameObject(), "ItemsInMachine[" + std::to_string(i) + "] is not set");
        const GameObject* button = v.ButtonToGenerate.get();
        // The null test comes first and guards the two lookups after it. All three failures share
        // one message.
        if (!button || !button->GetComponent<engine::BoxCollider2D>() || !button->GetComponent<engine::SpriteRenderer>())
            r.Error(v.gameObject(), "VendingMachine: ButtonToGenerate needs a BoxCollider2D and a SpriteRenderer");
        if (!v.instantiationPosition) r.Error(v.gameObject(), "VendingMachine: instantiationPosition is not set");
    });
}

void CheckLightColours(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<DacingLights>(scene, [&](DacingLights& d) {
        if (d.ColorToChange.empty()) r.Error(d.gameObject(), "DacingLights: ColorToChange has no colour");
    });
}

}  // namespace

// The checks are local to this source file, so they reach the validator only through here; a new
// check has no effect until it is added to this list.
void RegisterPropRules() {
    SceneValidator::AddRule("switch collider", CheckSwitchCollider);
    SceneValidator::AddRule("switch particles", CheckSwitchParticles);
    SceneValidator::AddRule("state cycle", CheckStateCycle);
    SceneValidator::AddRule("plug", CheckPlug);
    SceneValidator::AddRule("generator", CheckGenerator);
    SceneValidator::AddRule("vending goods", CheckVending);
    SceneValidator::AddRule("light colours", CheckLightColours);
}

}  // namespace game
