// The scene rules of switches, state changers, plugs, generators and effects,
// checked by the validator on every built scene (SceneValidator::AddRule):
//   - "switch collider": a SwitcherObject has a box collider on its object (its tap area);
//   - "switch particles": a particle switch names at least one particle system;
//   - "state cycle": a StateChangerObject has a non-empty cycle, a collider, and
//     the sprite renderer or animator its cycle needs;
//   - "plug": a ForSwitch names its plug, and SMG when hasMiniGame;
//   - "generator": an ObjectGenerator has a collider, an output point and no
//     empty entry among its items;
//   - "vending goods": no empty good or template, a dispense button with a box
//     collider and sprite, an output point;
// The fields' own checks add where a file writes them: the generator's items and
// the vending templates carry an Interactable, as many goods as templates, a
// state changer's next entry not negative, a light's colours not empty.
//   - "light colours": a DacingLights has at least one colour.
#pragma once

namespace game {

// Adds the rules (again: replaces them). Called by RegisterProps.
void RegisterPropRules();

}  // namespace game
