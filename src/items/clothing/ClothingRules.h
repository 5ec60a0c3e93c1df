// The scene rules of garments and threads, checked by the validator on every
// built scene (SceneValidator::AddRule):
//   - "garments": a garment has its own SpriteRenderer, folded and unfolded
//     pictures for the same number of outfits, and holds an outfit within
//     both; every character that takes garments has a wardrobe (arrayOfDress
//     for "Dress", arrayOfShoes for "Shoes") with room for the garment's
//     outfit and no outfit past the garment's pictures;
//   - "threads": a thread item has its two points and a ThreadPrefab tagged
//     "Thread" carrying a ThreadRenderer with at least two points and a
//     LineRenderer; every ThreadRenderer has at least two points; a LineDraw
//     has its line (with at least two positions) and both points.
#pragma once

namespace game {

// Adds the rules (again: replaces them). Called by RegisterItems.
void RegisterClothingRules();

}  // namespace game
