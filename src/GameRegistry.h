// Registers every component type the scenes may name: the engine's own and the game's.
#pragma once

namespace game {
// Safe to call more than once.
void RegisterAllComponents();
}  // namespace game
