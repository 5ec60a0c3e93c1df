// The game's window: SDL video, a resizable high-DPI window with a vsync'd
// renderer, and the events that become Input (touch, mouse, back key).
#pragma once

#include <string>

#include "platform/base/Math.h"
#include "platform/services/RendererChoice.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window at w x h logical pixels, or with fitDisplay at the largest
    // 16:9 size whose window (title bar and borders included) fits the usable area
    // of the display it opens on (WindowLoop::FitToDisplay). False (and the error
    // logged) if SDL cannot.
    // The renderer is the one `kind` asks for (RendererChoice; auto: accelerated,
    // unless that one rasterizes on the CPU); the one made is logged.
    bool Open(const std::string& title, int w, int h, bool fitDisplay = false,
              RendererKind kind = RendererKind::Auto);
    // SDL's name of the renderer drawing the window ("software", "opengl", ...).
    std::string rendererName() const;
    // Feeds pending events to Input and Screen. Returns false once the window is closed.
    bool PollEvents();
    bool minimized() const { return minimized_; }
    bool hidden() const { return hidden_; }
    // Since the last call: a window event that may have lost or resized what was
    // drawn (shown, exposed, restored, resized, ...), so the next frame must draw.
    bool TakeRedrawRequest() { bool r = redrawRequested_; redrawRequested_ = false; return r; }
    // Since the last call: any input (mouse, touch, key).
    bool TakeInput() { bool r = input_; input_ = false; return r; }
    // Sleeps until an event arrives or `milliseconds` pass (leaves the event queued).
    void WaitForEvent(int milliseconds);
    // The refresh rate of the window's display, frames a second; 0 if unknown.
    int refreshRate() const;
    // F11: full screen on the window's display, and back.
    void ToggleFullscreen();
    // Drawable size in pixels (larger than the logical size on high-DPI screens).
    int pixelWidth() const;
    int pixelHeight() const;
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }

private:
    void CreateRenderer(RendererKind kind);
    // Lays the game out for the window's size (letterboxed outside the supported shapes).
    void FitGameToWindow();
    // A finger's position as SDL gives it (0..1 across the renderer's viewport) in window pixels.
    Vector2 FingerPixel(float x, float y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool minimized_ = false;
    bool hidden_ = false;
    bool fullscreen_ = false;
    bool mouseDown_ = false;
    int fingersDown_ = 0;
    bool redrawRequested_ = true;
    bool input_ = false;
};

}  // namespace engine
