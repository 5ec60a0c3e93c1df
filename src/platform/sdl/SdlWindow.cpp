#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/services/Application.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/io/StoredSettings.h"
#include "platform/scene/Screen.h"
#include "platform/services/WindowLoop.h"

namespace engine {

namespace {
// Touch ids from SDL are large; the game sees small ones. The mouse is finger 0
// while no finger is down, so the game plays the same with a mouse.
constexpr int kMouseFinger = 0;
// Gives 1..1000, which leaves 0 to the mouse: SDL id 1003 becomes 4. Going through unsigned keeps
// a negative id from giving a negative remainder.
int FingerId(SDL_FingerID id) { return 1 + static_cast<int>(static_cast<unsigned long long>(id) % 1000); }
}  // namespace

// The renderer draws into the window, so it goes first. Whatever holds textures of this renderer
// must be gone before that. After a failed Open, only what was created is destroyed.
SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

namespace {
// Title bar and borders the window manager adds around the window; 0 x 0 if it does not say.
void Decorations(SDL_Window* window, int& width, int& height) {
    int top = 0, left = 0, bottom = 0, right = 0;
    width = height = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
    width = left + right;
    height = top + bottom;
}
}  // namespace

namespace {
// The GL_RENDERER string of the renderer's OpenGL context ("" for a renderer without one).
std::string GlRendererString(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || SDL_strncmp(info.name, "opengl", 6) != 0)
        return "";
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* s = get ? get(kGlRenderer) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}
}  // namespace

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
    return info.name;
}

namespace {
// SDL's software renderer draws into the window's surface. By default SDL shows
// that surface through an OpenGL texture of its own ("framebuffer acceleration"):
// on Mesa's CPU rasterizer that costs about 110 MB, about 100 ms at start and a
// texture upload every frame. The surface goes to the display directly instead
// (X11: shared memory).
SDL_Renderer* CreateSoftware(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The CPU (the whole process's: a CPU rasterizer's threads count) and wall
// milliseconds a frame like a room's costs on `r`: an opaque picture over the
// whole window and a dozen blended ones, presented. Negative if it cannot draw.
RendererChoice::Measured MeasureFrames(SDL_Renderer* r) {
    RendererChoice::Measured m;
    int w = 0, h = 0;
    if (!r || SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return m;
    SDL_Texture* room = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_Texture* item = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 256, 256);
    if (room && item) {
        std::vector<Uint32> px(size_t(w) * h, 0xff80c0e0u);
        SDL_UpdateTexture(room, nullptr, px.data(), w * 4);
        std::fill(px.begin(), px.begin() + 256 * 256, 0x80406080u);
        SDL_UpdateTexture(item, nullptr, px.data(), 256 * 4);
        SDL_SetTextureBlendMode(room, SDL_BLENDMODE_NONE);
        SDL_SetTextureBlendMode(item, SDL_BLENDMODE_BLEND);
        constexpr int kWarmUp = 2, kFrames = 8;
        double cpu0 = 0, wall0 = 0;
        for (int f = 0; f < kWarmUp + kFrames; ++f) {
            if (f == kWarmUp) cpu0 = CpuMs(), wall0 = SDL_GetPerformanceCounter() * 1e3 / SDL_GetPerformanceFrequency();
            SDL_RenderClear(r);
            SDL_RenderCopy(r, room, nullptr, nullptr);
            for (int i = 0; i < 12; ++i) {
                const SDL_Rect at{(i * 151 + f * 7) % std::max(1, w - 256), (i * 83) % std::max(1, h - 256), 256, 256};
                SDL_RenderCopy(r, item, nullptr, &at);
            }
            SDL_RenderPresent(r);
        }
        m.cpuMs = (CpuMs() - cpu0) / kFrames;
        m.wallMs = (SDL_GetPerformanceCounter() * 1e3 / SDL_GetPerformanceFrequency() - wall0) / kFrames;
    }
    if (room) SDL_DestroyTexture(room);
    if (item) SDL_DestroyTexture(item);
    return m;
}
}  // namespace

void SdlWindow::CreateRenderer(RendererKind kind) {
    constexpr Uint32 kAccelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
#ifdef __EMSCRIPTEN__
    // A page's canvas keeps the first kind of context it gives out: once the WebGL probe
    // has drawn on it, the software renderer's 2D context is refused. The browser draws
    // with its own GPU, so auto means WebGL there, unmeasured.
    if (kind == RendererKind::Auto) kind = RendererKind::Accelerated;
#endif
    if (kind == RendererKind::Auto) {
        const std::string known = StoredSettings::GetString(RendererChoice::kMeasuredKey);
        if (auto measured = RendererChoice::Parse(known); measured && *measured != RendererKind::Auto) {
            kind = *measured;  // measured on an earlier start
        } else {
            // Once per machine: a few frames of each (without vsync, which would
            // hide the cost in waiting), then the cheaper one is kept.
            SDL_Renderer* probe = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
            const RendererChoice::Measured accelerated = MeasureFrames(probe);
            const std::string gl = probe ? GlRendererString(probe) : "";
            if (probe) SDL_DestroyRenderer(probe);
            renderer_ = CreateSoftware(window_);
            const RendererChoice::Measured software = MeasureFrames(renderer_);
            kind = RendererChoice::Faster(accelerated, software);
            char line[320];
            std::snprintf(line, sizeof line,
                          "drawing: measured %.1f ms of CPU (%.1f ms) a frame accelerated%s%s%s, %.1f ms (%.1f ms) "
                          "software: %s kept for this machine (setting \"%s\"; --renderer forces either)",
                          accelerated.cpuMs, accelerated.wallMs, gl.empty() ? "" : " (", gl.c_str(), gl.empty() ? "" : ")",
                          software.cpuMs, software.wallMs, RendererChoice::Name(kind), RendererChoice::kMeasuredKey);
            Log::Info(line);
            if (accelerated.cpuMs >= 0 || software.cpuMs >= 0)
                StoredSettings::SetString(RendererChoice::kMeasuredKey, RendererChoice::Name(kind));
            if (kind == RendererKind::Software && renderer_) return;
            if (renderer_) SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (kind != RendererKind::Software) renderer_ = SDL_CreateRenderer(window_, -1, kAccelerated);
    if (!renderer_) renderer_ = CreateSoftware(window_);
}

bool SdlWindow::Open(const std::string& title, int w, int h, bool fitDisplay, RendererKind kind) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // we map the mouse ourselves
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (fitDisplay ? SDL_WINDOW_HIDDEN : 0));
    if (!window_) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    if (fitDisplay) {
        // A laptop's 1366 x 768 cannot show 1920 x 1080: the largest 16:9 that fits.
        // The decorations are known once the window is shown, so fit, show, and fit again.
        SDL_Rect usable{0, 0, w, h};
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
        int decorW = 0, decorH = 0;
        for (int pass = 0; pass < 2; ++pass) {
            const WindowLoop::Size fit = WindowLoop::FitToDisplay(usable.w, usable.h, decorW, decorH);
            SDL_SetWindowSize(window_, fit.width, fit.height);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
            if (pass == 0) {
                SDL_ShowWindow(window_);
                SDL_PumpEvents();
                Decorations(window_, decorW, decorH);
                if (decorW == 0 && decorH == 0) break;
            }
        }
    }
    CreateRenderer(kind);
    if (!renderer_) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    Log::Info("drawing: " + rendererName() + " renderer (" + RendererChoice::Name(kind) + ")");
    FitGameToWindow();
    return true;
}

void SdlWindow::FitGameToWindow() {
    // Letterboxed, the renderer scales the game's picture into the window with bars
    // (SdlRenderBackend, from the list's size), and positions on the window reach the
    // game through Screen::WindowToGame, as an input script's do headless.
    Screen::SetWindowSize(pixelWidth(), pixelHeight());
}

// Asks the renderer each time, so the answer follows resizes. Before Open it is 0.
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

Vector2 SdlWindow::FingerPixel(float x, float y) const {
    // SDL hands a finger over as 0..1 across the renderer's viewport: the letterbox's
    // picture once the game has been drawn letterboxed (SdlRenderBackend sets it), else
    // the whole window (before the first frame, and just after a resize).
    const int w = pixelWidth(), h = pixelHeight();
    if (Screen::letterboxed()) {
        const Screen::Letterbox l = Screen::LetterboxFor(w, h, Screen::width(), Screen::height());
        SDL_Rect viewport;
        float sx = 1, sy = 1;
        SDL_RenderGetViewport(renderer_, &viewport);
        SDL_RenderGetScale(renderer_, &sx, &sy);
        // SDL answers the viewport in its scaled units (worked out in double), cut to whole ones.
        if (viewport.w == static_cast<int>(static_cast<double>(l.width) / static_cast<double>(sx)) &&
            viewport.h == static_cast<int>(static_cast<double>(l.height) / static_cast<double>(sy)) && l.width > 0)
            return {l.x + x * static_cast<float>(l.width), l.y + y * static_cast<float>(l.height)};
    }
    return {x * static_cast<float>(w), y * static_cast<float>(h)};
}

void SdlWindow::WaitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    if (!window_ || SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void SdlWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    // This mode keeps the desktop's resolution and stretches the window over it. The new size
    // reaches Screen through the size event in PollEvents.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::PollEvents() {
    // Mouse positions come in window points; the renderer may have more pixels (high DPI).
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    float sx = static_cast<float>(pixelWidth()) / static_cast<float>(winW > 0 ? winW : 1);
    float sy = static_cast<float>(pixelHeight()) / static_cast<float>(winH > 0 ? winH : 1);
    auto screen = [&](float x, float y) { return Input::FromWindowPixel({x * sx, y * sy}); };
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                redrawRequested_ = true;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
                    case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                        hidden_ = false;
                        // Some window managers restore an iconified window without a "restored" event.
                        if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) minimized_ = false;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: FitGameToWindow(); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                input_ = true;
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::BackKeyPress();
                break;
            case SDL_KEYUP:
                input_ = true;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::BackKeyRelease();
                break;
            case SDL_MOUSEBUTTONDOWN:
                input_ = true;
                if (e.button.button == SDL_BUTTON_LEFT && fingersDown_ == 0 && !mouseDown_) {
                    mouseDown_ = true;
                    Input::FingerDown(kMouseFinger, screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                input_ = true;
                if (mouseDown_) Input::FingerMove(kMouseFinger, screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                else Input::Hover(screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                input_ = true;
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    Input::FingerUp(kMouseFinger, screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                input_ = true;
                Vector2 p = Input::FromWindowPixel(FingerPixel(e.tfinger.x, e.tfinger.y));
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
