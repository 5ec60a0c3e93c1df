// The scene rules of held-item behaviours and placement watchers, checked by
// the validator on every built scene (SceneValidator::AddRule):
//   - "rod": an ExerciseRod's first child is its seat point, and both handles are set;
//   - "pair": a HandlingTwoItems names its brother, and the brother names it back;
//     it has a box collider and rests on its parent item (an Interactable with a box collider);
//   - "hand item": a ForHandItemTapped has a box collider and an ObjectToSwitch;
//   - "item calls": an InteractableCalls sits beside an Interactable, and each of its
//     calls names a target with a component that has the operation;
//   - "blood-pressure switch": a ForBPMachine has a SwitcherObject on its object and a watched object;
//   - "jumper": a JumperAnimation names what it watches, the animator and both clips;
//   - "metal detector": a ForMetalDetector's parent (the machine) has a box collider;
//   - "locker point": a ForHandlingLockerOnReset names its locker.
#pragma once

namespace game {

// Adds the rules (again: replaces them). Called by RegisterItems.
void RegisterWatcherRules();

}  // namespace game
