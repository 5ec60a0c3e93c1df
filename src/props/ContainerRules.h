// The scene rules of openable containers, checked by the validator on every
// built scene (SceneValidator::AddRule):
// every container's guarded area entries are set, and
//   - "lockers": an image-mode locker has a closed picture and at least one
//     open picture, each with a sprite (or a 2D collider when isColliderBased)
//     to measure its tap area from; an angle-mode locker's object carries a
//     box collider (its tap area), and its open angle lies within 75 degrees
//     of its closed one, so the turned door never narrows to no width;
//   - "curtains": the curtain object is set, with a sprite (or collider), an
//     Animator whose controller has both clips' states;
//   - "washing machines": the pictures as for a locker, an AudioSource on the machine's object (not playing on
//     its own), Soap and Water particle systems, its Animator and both clips.
#pragma once

namespace game {

// Adds the rules (again: replaces them). Called by RegisterProps.
void RegisterContainerRules();

}  // namespace game
