// The screen (window or headless target) size in pixels. Reference resolution
// of the game's layouts is 1920 x 1080, landscape.
//
// The window may be made any size, but the rooms are laid out only for shapes
// between kMinAspect (4:3, a tablet) and kMaxAspect (2.4:1, the widest phones and
// monitors) and no smaller than kMinWidth x kMinHeight. Outside that, the game is
// laid out at the nearest supported size (Fit) and shown letterboxed: scaled
// into the window, centred, with bars on two sides. width()/height() are always
// the size the game is laid out at; input reaches the game in those pixels.
#pragma once

namespace engine {

class Screen {
public:
    static constexpr int kMinWidth = 640, kMinHeight = 360;
    static constexpr float kMinAspect = 4.0f / 3.0f, kMaxAspect = 2.4f;

    struct Size {
        int width, height;
    };
    // Where the laid-out game sits in the window: pixels of the window per pixel of
    // the game, and the top-left corner of the game's picture in window pixels.
    struct Letterbox {
        float scale = 1;
        float x = 0, y = 0;
    };

    static int width();
    static int height();
    // The game's size, taken as it is (tests, and sizes already fitted).
    static void SetSize(int w, int h);
    // The window's size in pixels (on start and on every resize): the game is laid
    // out at Fit(w, h) and letterboxed when that differs from the window.
    static void SetWindowSize(int w, int h);
    static Size Fit(int windowWidth, int windowHeight);
    static Letterbox LetterboxFor(int windowWidth, int windowHeight);
    static bool letterboxed();  // the last SetWindowSize needed bars
    // Counts the changes of the game's size: whatever is computed from it (camera
    // limits, the bar's width) compares it with the count it was computed at.
    static unsigned sizeVersion();
    static float aspect() { return height() > 0 ? static_cast<float>(width()) / static_cast<float>(height()) : 1.0f; }
    static void ResetForTests() { SetSize(1920, 1080); }
};

}  // namespace engine
