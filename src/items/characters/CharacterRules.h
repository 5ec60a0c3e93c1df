// The scene rules of characters and the character bar, checked by the
// validator on every built scene (SceneValidator::AddRule):
//   - "character voices": a character has at least three CharacterVoices;
//   - "character hands": two hand areas (arrayOfHands), each a PlacingObjectData
//     whose object's first child is its point;
//   - "character wardrobe": a character that takes garments (willChangeDress)
//     wears exactly one active dress and one active pair of shoes;
//   - "character bar points": the bar has at least as many standing points as
//     characters below it; a warning when the room's other characters would not
//     all find a free point in it;
//   - "character bar button": the bar's characterPanelTransform carries a Button.
#pragma once

namespace game {

// Adds the rules (again: replaces them). Called by RegisterAllComponents.
void RegisterCharacterRules();

}  // namespace game
