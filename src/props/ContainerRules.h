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
//     its own), Soap and Water particle systems, its Animator and both clips;
//   - "lift": a scene root whose MainSceneObjects and LiftPlacingArea have one set entry a level and a
//     "Ground" below each lift spot; the lift's own collider (its door), a cab with a point, clips that are
//     states of its Animator, the lift under one level's content, up and down buttons that do not overlap;
//     warnings for an up button on the top level or a down button on the bottom one (they never ride);
//   - "cell doors": both tap areas, the gate and both lights set; the tap areas and the lights two objects
//     each, none of them holding the door itself (hiding it would switch the door off);
//   - "police car": its door (myLocker, not on the car), a BoxCollider2D on the car, two wheels, the siren.
#pragma once

namespace game {

// Adds the rules (again: replaces them). Called by RegisterProps.
void RegisterContainerRules();

}  // namespace game
