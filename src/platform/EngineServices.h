// One place that installs the engine's per-frame services, in frame order
// (Engine::Reset clears hooks, so the program and the test fixture call this
// after every reset).
#pragma once

namespace engine {

// Input first (the event system reads this frame's touches), then the rest.
void InstallEngineServices();
// Clears process-wide service state that Engine::Reset does not own (input, screen, project).
void ResetEngineServicesForTests();

}  // namespace engine
