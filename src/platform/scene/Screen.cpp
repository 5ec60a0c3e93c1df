#include "platform/scene/Screen.h"

namespace engine {

namespace {
int g_width = 1920;
int g_height = 1080;
unsigned g_version = 0;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int w, int h) {
    w = w > 0 ? w : 1;
    h = h > 0 ? h : 1;
    if (w == g_width && h == g_height) return;
    g_width = w;
    g_height = h;
    ++g_version;
}

unsigned Screen::sizeVersion() { return g_version; }

}  // namespace engine
