// The program's two ways of running: a window with the real clock, or headless
// on a fixed frame time (input scripts, screenshots, state dumps).
#pragma once

#include "app/CommandLine.h"

namespace app {

// Returns the process exit code.
int Run(const Options& options);

}  // namespace app
