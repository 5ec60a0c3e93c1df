#include "platform/scene/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int g_width = 1920;
int g_height = 1080;
unsigned g_version = 0;
bool g_letterboxed = false;
int g_windowWidth = 1920;
int g_windowHeight = 1080;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
bool Screen::letterboxed() { return g_letterboxed; }
int Screen::windowWidth() { return g_windowWidth; }
int Screen::windowHeight() { return g_windowHeight; }

void Screen::SetSize(int w, int h) {
    w = w > 0 ? w : 1;
    h = h > 0 ? h : 1;
    g_letterboxed = false;
    g_windowWidth = w;
    g_windowHeight = h;
    if (w == g_width && h == g_height) return;
    g_width = w;
    g_height = h;
    ++g_version;
}

Screen::Size Screen::Fit(int windowWidth, int windowHeight) {
    double w = std::max(1, windowWidth), h = std::max(1, windowHeight);
    // The shape first: cut the long side down to the widest or tallest shape supported.
    if (w / h > kMaxAspect) w = h * kMaxAspect;
    else if (w / h < kMinAspect) h = w / kMinAspect;
    // Then the size: grow (keeping the shape) until both sides reach the minimum.
    double grow = std::max({1.0, kMinWidth / w, kMinHeight / h});
    w *= grow;
    h *= grow;
    Size s{static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    // What the window already has needs no rounding: an exact fit is not letterboxed.
    if (std::abs(s.width - windowWidth) <= 1 && std::abs(s.height - windowHeight) <= 1) s = {windowWidth, windowHeight};
    return s;
}

Screen::Letterbox Screen::LetterboxFor(int windowWidth, int windowHeight) {
    Size s = Fit(windowWidth, windowHeight);
    return LetterboxFor(windowWidth, windowHeight, s.width, s.height);
}

Screen::Letterbox Screen::LetterboxFor(int windowWidth, int windowHeight, int gameWidth, int gameHeight) {
    // The rectangle in whole window pixels, in single precision, as SDL's renderer
    // lays out a logical size: the long side fills the window, the other is cut down
    // to whole pixels and centred (any odd pixel of bar goes below or right).
    const int ww = std::max(1, windowWidth), wh = std::max(1, windowHeight);
    const int gw = std::max(1, gameWidth), gh = std::max(1, gameHeight);
    const float want = static_cast<float>(gw) / static_cast<float>(gh);
    const float real = static_cast<float>(ww) / static_cast<float>(wh);
    Letterbox l;
    if (std::fabs(want - real) < 0.0001f) {
        l.scale = static_cast<float>(ww) / static_cast<float>(gw);
        l.width = ww, l.height = wh;
    } else if (want > real) {  // bars above and below
        l.scale = static_cast<float>(ww) / static_cast<float>(gw);
        l.width = ww;
        l.height = static_cast<int>(std::floor(static_cast<float>(gh) * l.scale));
        l.y = static_cast<float>((wh - l.height) / 2);
    } else {  // bars left and right
        l.scale = static_cast<float>(wh) / static_cast<float>(gh);
        l.height = wh;
        l.width = static_cast<int>(std::floor(static_cast<float>(gw) * l.scale));
        l.x = static_cast<float>((ww - l.width) / 2);
    }
    return l;
}

Vector2 Screen::WindowToGame(Vector2 p) {
    if (!g_letterboxed) return p;
    const Letterbox l = LetterboxFor(g_windowWidth, g_windowHeight, g_width, g_height);
    return {(p.x - l.x) / l.scale, (p.y - l.y) / l.scale};
}

Vector2 Screen::GameToWindow(Vector2 p) {
    if (!g_letterboxed) return p;
    const Letterbox l = LetterboxFor(g_windowWidth, g_windowHeight, g_width, g_height);
    return {l.x + p.x * l.scale, l.y + p.y * l.scale};
}

void Screen::SetWindowSize(int w, int h) {
    Size s = Fit(w, h);
    SetSize(s.width, s.height);
    g_letterboxed = s.width != w || s.height != h;
    g_windowWidth = std::max(1, w);
    g_windowHeight = std::max(1, h);
}

unsigned Screen::sizeVersion() { return g_version; }

}  // namespace engine
