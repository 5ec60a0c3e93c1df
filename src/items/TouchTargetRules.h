// The scene rule "touch targets", checked by the validator on every built scene
// (SceneValidator::AddRule) and reported as a warning: a child's finger must be
// able to hit every item and every hand (TouchTargets::minimum world units across).
//   - an item (any Interactable: things, characters, garments) counts its own
//     collider's smaller side, at its authored world scale, plus the drag
//     controller's reach on both sides (TouchTargets::pickReach);
//   - a hand (an object named "PlacingObjectForLeftHand" or
//     "PlacingObjectForRightHand") counts its collider's smaller side plus the
//     reach of the drop of the item brought to it (TouchTargets::dropReach);
//   - a hand prop's tap area (the box of a ForHandItemTapped) counts its smaller
//     side alone: it hears presses inside its box only.
#pragma once

namespace game {

// Adds the rule (again: replaces it). Called by RegisterItems.
void RegisterTouchTargetRules();

}  // namespace game
