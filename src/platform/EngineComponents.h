// The engine's own component types (drawing, physics, audio, animation, UI).
#pragma once

namespace engine {
// Registers them with the ComponentRegistry. Safe to call more than once.
void RegisterEngineComponents();
}  // namespace engine
