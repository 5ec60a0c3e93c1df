// The scene rules of the mini-games, checked by the validator on every built
// scene (SceneValidator::AddRule):
//   - "mini-game frame": a controller's overlay and back button are set, and the
//     controller does not sit inside its own overlay (hiding the overlay would
//     stop the controller's sequences);
//   - "wiring board": tiles carry a BlockType, a sprite and a box collider; the
//     start tile has a Right neighbour; SP has a picture for each of the five pieces;
//   - "laundry cart": the cart has a slot child for every garment one game can
//     catch; allMachines is not empty; every garment template has its Clothes
//     number within the templates;
//   - "maze holes": every hole but none is authored inactive (the launcher shows one);
//   - "tool bar": positionInBar is no longer than listOfObjects, and the lists of
//     outlines, outline pictures and tools have one entry per tool;
//   - "oven": the baking game's food holder and the launcher's references are set.
#pragma once

namespace game {

// Adds the rules (again: replaces them). Called by RegisterMinigames.
void RegisterMiniGameRules();

}  // namespace game
