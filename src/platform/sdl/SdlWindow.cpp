#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include "platform/services/Application.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/scene/Screen.h"

namespace engine {

namespace {
// Touch ids from SDL are large; the game sees small ones. The mouse is finger 0
// while no finger is down, so the game plays the same with a mouse.
constexpr int kMouseFinger = 0;
int FingerId(SDL_FingerID id) { return 1 + static_cast<int>(static_cast<unsigned long long>(id) % 1000); }
}  // namespace

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindow::Open(const std::string& title, int w, int h) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // we map the mouse ourselves
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    FitGameToWindow();
    return true;
}

void SdlWindow::FitGameToWindow() {
    Screen::SetWindowSize(pixelWidth(), pixelHeight());
    // Letterboxed: SDL scales the game's picture into the window with bars, and hands
    // mouse and finger positions over in the game's pixels.
    if (Screen::letterboxed()) SDL_RenderSetLogicalSize(renderer_, Screen::width(), Screen::height());
    else SDL_RenderSetLogicalSize(renderer_, 0, 0);
}

int SdlWindow::pixelWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::pixelHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::PollEvents() {
    // Mouse positions come in window points; the renderer may have more pixels (high DPI).
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    float sx = static_cast<float>(pixelWidth()) / static_cast<float>(winW > 0 ? winW : 1);
    float sy = static_cast<float>(pixelHeight()) / static_cast<float>(winH > 0 ? winH : 1);
    auto screen = [&](float x, float y) {
        if (Screen::letterboxed()) return Vector2{x, static_cast<float>(Screen::height()) - y};  // SDL made them game pixels
        return Vector2{x * sx, static_cast<float>(Screen::height()) - y * sy};
    };
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimized_ = true;
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                    minimized_ = false;
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    FitGameToWindow();
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::BackKeyPress();
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::BackKeyRelease();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && fingersDown_ == 0 && !mouseDown_) {
                    mouseDown_ = true;
                    Input::FingerDown(kMouseFinger, screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_) Input::FingerMove(kMouseFinger, screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                else Input::Hover(screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    Input::FingerUp(kMouseFinger, screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger coordinates are 0..1 across the window.
                Vector2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                          (1.0f - e.tfinger.y) * static_cast<float>(Screen::height())};
                int id = FingerId(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) {
                    ++fingersDown_;
                    Input::FingerDown(id, p);
                } else if (e.type == SDL_FINGERMOTION) {
                    Input::FingerMove(id, p);
                } else {
                    if (fingersDown_ > 0) --fingersDown_;
                    Input::FingerUp(id, p);
                }
                break;
            }
            default: break;
        }
    }
    if (Application::quitRequested()) open = false;
    return open;
}

}  // namespace engine
