#include "platform/scene/Screen.h"

namespace engine {

namespace {
int g_width = 1920;
int g_height = 1080;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int w, int h) {
    g_width = w > 0 ? w : 1;
    g_height = h > 0 ? h : 1;
}

}  // namespace engine
