/*
 * Checks how scenes wire the held and watcher components, reporting each fault against the object
 * that carries the component. Each Check function walks the scene's components of one type and
 * changes nothing in them. RegisterWatcherRules hands the functions to SceneValidator, which runs
 * them. Many of the links checked here are ones the components skip quietly at run time when
 * unset, so the report is where such a gap shows.
 */
#include "items/watchers/WatcherRules.h"

#include "core/SceneRules.h"
#include "items/Interactable.h"
#include "items/held/ExerciseRod.h"
#include "items/held/ForHandItemTapped.h"
#include "items/held/HandlingTwoItems.h"
#include "items/held/InteractableCalls.h"
#include "items/watchers/ForBPMachine.h"
#include "items/watchers/ForHandlingLockerOnReset.h"
#include "items/watchers/ForMetalDetector.h"
#include "items/watchers/JumperAnimation.h"
#include "platform/io/SceneValidator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "props/LockerObject.h"
#include "props/SwitcherObject.h"

namespace game {

using engine::GameObject;
using engine::Scene;
using engine::SceneValidator;

namespace {

// GetChild(0) is asked for only once a child is known to exist, so an unset handle can't match it.
// Missing handles have their own test, so one rod can get two errors.
void CheckRod(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<ExerciseRod>(scene, [&](ExerciseRod& rod) {
        const GameObject& go = rod.gameObject();
        if (go.childCount() == 0) r.Error(go, "an ExerciseRod's first child is the point a character sits on: it has no child");
        else if (go.GetChild(0) == rod.LeftHandler.get() || go.GetChild(0) == rod.RightHandler.get())
            r.Error(go, "an ExerciseRod's first child must be its seat point, not a handle");
        if (!rod.LeftHandler || !rod.RightHandler) r.Error(go, "ExerciseRod: LeftHandler and RightHandler must both be set");
    });
}

// The links must be mutual. If A names B but B names C, A is reported; B is reported too unless C
// names B. The chain gives at most one brother error per part, and the parent and collider tests
// add their own.
void CheckPair(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<HandlingTwoItems>(scene, [&](HandlingTwoItems& part) {
        const HandlingTwoItems* brother = part.MySecondBrother.get();
        if (!brother) r.Error(part.gameObject(), "HandlingTwoItems: MySecondBrother (the other part) is not set");
        else if (brother == &part) r.Error(part.gameObject(), "HandlingTwoItems: MySecondBrother names the part itself");
        else if (brother->MySecondBrother.get() != &part)
            r.Error(part.gameObject(), "HandlingTwoItems: the brother \"" + brother->gameObject().Path() +
                                           "\" does not name this part back");
        // Parked, a part is carried by its parent item; sent back, it frees that item for dragging.
        const GameObject* parent = part.gameObject().parent();
        // BackToInitial looks up both components on the parent and skips whichever is absent, so
        // without them the parent item would not be freed.
        if (!parent || !parent->GetComponent<Interactable>() || !parent->GetComponent<engine::BoxCollider2D>())
            r.Error(part.gameObject(), "HandlingTwoItems: a part rests on its parent item, which needs an Interactable and a BoxCollider2D");
        // The part's methods skip a missing collider without a word, so parking and handing out
        // would not change what can be touched.
        if (!part.GetComponent<engine::BoxCollider2D>())
            r.Error(part.gameObject(), "HandlingTwoItems needs a BoxCollider2D of its own (off while parked, on while out in play)");
    });
}

// Update does nothing on a press if either of these is unset, so the prop would simply not
// respond.
void CheckHandItem(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<ForHandItemTapped>(scene, [&](ForHandItemTapped& h) {
        if (!h.GetComponent<engine::BoxCollider2D>()) r.Error(h.gameObject(), "ForHandItemTapped needs a BoxCollider2D (its tap area)");
        if (!h.ObjectToSwitch) r.Error(h.gameObject(), "ForHandItemTapped: ObjectToSwitch is not set");
    });
}

void CheckItemCalls(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<InteractableCalls>(scene, [&](InteractableCalls& calls) {
        if (!calls.GetComponent<Interactable>())
            r.Error(calls.gameObject(), "InteractableCalls listens to the Interactable on its own object: there is none");
        // The returns below leave only the lambda for the current call, so the remaining calls are
        // still checked and one component can produce several errors.
        calls.ForEachCall([&](const engine::PersistentCall& call) {
            const GameObject* target = call.target.get();
            if (!target) {
                r.Error(calls.gameObject(), "InteractableCalls: the target of \"" + call.method + "\" is not set");
                return;
            }
            // One component with the operation is enough, and the error is reached only if none
            // has it. "SetInHands", for example, is found on a target carrying a HandlingTwoItems,
            // which registers that name in Describe.
            for (const auto& c : target->components())
                if (c->Type().FindMethod(call.method)) return;
            r.Error(calls.gameObject(), "InteractableCalls: no component of \"" + target->Path() + "\" has the operation \"" +
                                            call.method + "\"");
        });
    });
}

// With toCheckForChild unset the machine counts as empty for good: Update disables the switch and
// never enables it again.
void CheckBloodPressure(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<ForBPMachine>(scene, [&](ForBPMachine& m) {
        if (!m.GetComponent<SwitcherObject>()) r.Error(m.gameObject(), "ForBPMachine needs a SwitcherObject on the same object");
        if (!m.toCheckForChild) r.Error(m.gameObject(), "ForBPMachine: toCheckForChild is not set");
    });
}

// One message covers all four fields, since a gap in any of them leaves at least one change
// without its animation.
void CheckJumper(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<JumperAnimation>(scene, [&](JumperAnimation& j) {
        if (!j.CheckMyChild || !j.ToPlayAnimationOf || !j.ClipToPlayIdeal || !j.ClipToPlayWorking)
            r.Error(j.gameObject(), "JumperAnimation needs CheckMyChild, ToPlayAnimationOf, ClipToPlayIdeal and ClipToPlayWorking");
    });
}

// The belt reaches the machine through its own parent, not through a field, so the hierarchy
// itself is checked.
void CheckMetalDetector(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<ForMetalDetector>(scene, [&](ForMetalDetector& d) {
        const GameObject* machine = d.gameObject().parent();
        if (!machine || !machine->GetComponent<engine::BoxCollider2D>())
            r.Error(d.gameObject(), "ForMetalDetector sits on the belt: its parent (the machine) needs a BoxCollider2D");
    });
}

// At run time an unset locker leaves arriving items draggable, so the omission would show only as
// items that are never shut in.
void CheckLockerPoint(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<ForHandlingLockerOnReset>(scene, [&](ForHandlingLockerOnReset& w) {
        if (!w.myLocker) r.Error(w.gameObject(), "ForHandlingLockerOnReset: myLocker (the locker this point is in) is not set");
    });
}

}  // namespace

// A new Check function has to be added here as well: the functions are local to this unit and are
// called only through the validator.
void RegisterWatcherRules() {
    SceneValidator::AddRule("rod", CheckRod);
    SceneValidator::AddRule("pair", CheckPair);
    SceneValidator::AddRule("hand item", CheckHandItem);
    SceneValidator::AddRule("item calls", CheckItemCalls);
    SceneValidator::AddRule("blood-pressure switch", CheckBloodPressure);
    SceneValidator::AddRule("jumper", CheckJumper);
    SceneValidator::AddRule("metal detector", CheckMetalDetector);
    SceneValidator::AddRule("locker point", CheckLockerPoint);
}

}  // namespace game
