// The screen (window or headless target) size in pixels. Reference resolution
// of the game's layouts is 1920 x 1080, landscape.
#pragma once

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int w, int h);  // called by the front end on start and on resize
    // Counts the changes of size: whatever is computed from the size (camera
    // limits, the bar's width) compares it with the count it was computed at.
    static unsigned sizeVersion();
    static float aspect() { return height() > 0 ? static_cast<float>(width()) / static_cast<float>(height()) : 1.0f; }
    static void ResetForTests() { SetSize(1920, 1080); }
};

}  // namespace engine
