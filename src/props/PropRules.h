// The scene rules of switches, state changers, plugs, generators and effects,
// checked by the validator on every built scene (SceneValidator::AddRule):
//   - "switch collider": a SwitcherObject has a box collider on its object (its tap area);
//   - "switch particles": a particle switch names at least one particle system;
//   - "state cycle": a StateChangerObject has a non-empty cycle, a collider, and
//     the sprite renderer or animator its cycle needs;
//   - "plug": a ForSwitch names its plug, and SMG when hasMiniGame;
//   - "generator": an ObjectGenerator has a collider and an output point, and
//     every held item carries an Interactable;
//   - "vending goods": as many goods as templates, each template an item, and
//     a dispense button with a box collider;
//   - "light colours": a DacingLights has at least one colour.
#pragma once

namespace game {

// Adds the rules (again: replaces them). Called by RegisterProps.
void RegisterPropRules();

}  // namespace game
