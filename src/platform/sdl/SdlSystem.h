// The process-wide SDL calls the program's run loops need, so that nothing
// outside platform/sdl/ includes SDL. Each call is a thin wrapper with the
// same effect as the SDL call it names.
#pragma once

namespace engine::SdlSystem {

// Asks SDL for its dummy video driver (no window, no display needed). Call
// before any SDL video use; the headless run does it first thing.
void UseDummyVideo();

// Blocks the calling thread for about `milliseconds` (SDL_Delay).
void Sleep(unsigned milliseconds);

// True keeps the display from blanking while the game runs (SDL_DisableScreenSaver),
// false lets the system's screen saver act again (SDL_EnableScreenSaver).
void KeepScreenAwake(bool awake);

// Shuts down every SDL subsystem still running (SDL_Quit). Safe to call when
// none was ever started, and more than once.
void Quit();

}  // namespace engine::SdlSystem
