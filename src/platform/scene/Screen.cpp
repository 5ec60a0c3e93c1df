#include "platform/scene/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int g_width = 1920;
int g_height = 1080;
unsigned g_version = 0;
bool g_letterboxed = false;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
bool Screen::letterboxed() { return g_letterboxed; }

void Screen::SetSize(int w, int h) {
    w = w > 0 ? w : 1;
    h = h > 0 ? h : 1;
    g_letterboxed = false;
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
    Letterbox l;
    l.scale = std::min(static_cast<float>(windowWidth) / static_cast<float>(s.width),
                       static_cast<float>(windowHeight) / static_cast<float>(s.height));
    l.x = (static_cast<float>(windowWidth) - static_cast<float>(s.width) * l.scale) / 2;
    l.y = (static_cast<float>(windowHeight) - static_cast<float>(s.height) * l.scale) / 2;
    return l;
}

void Screen::SetWindowSize(int w, int h) {
    Size s = Fit(w, h);
    SetSize(s.width, s.height);
    g_letterboxed = s.width != w || s.height != h;
}

unsigned Screen::sizeVersion() { return g_version; }

}  // namespace engine
