/*
 * Passes each request straight to SDL and keeps no state, so the order of calls rests with the
 * callers.
 */
#include "platform/sdl/SdlSystem.h"

#include <SDL.h>

namespace engine::SdlSystem {

void UseDummyVideo() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); }

void Sleep(unsigned milliseconds) { SDL_Delay(milliseconds); }

void KeepScreenAwake(bool awake) {
    if (awake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void Quit() { SDL_Quit(); }

}  // namespace engine::SdlSystem
