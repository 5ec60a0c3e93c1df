// Registration of the game's component families, one function per folder.
// Each registers its family's component types on every call and its statics (reset between
// tests, the state dump) on the first one only.
#pragma once

namespace game {
// The scene root, drag controller, camera, sounds and transition overlay (src/core/).
void RegisterCore();
// The item base, placing areas, characters and their bar, garments, held items and watchers (src/items/).
void RegisterItems();
// Lockers, curtains, washing machines, the lift, doors, switches, generators and effects (src/props/).
void RegisterProps();
// The mini-games and their shared frame (src/minigames/).
void RegisterMinigames();
// The menu, loading and navigation, settings, adverts, photos and the rating prompt (src/shell/).
void RegisterShell();
}  // namespace game
