// The screen (window or headless target) size in pixels. Reference resolution
// of the game's layouts is 1920 x 1080, landscape.
//
// The window may be made any size, but the rooms are laid out only for shapes
// between kMinAspect (4:3, a tablet) and kMaxAspect (2.4:1, the widest phones and
// monitors) and no smaller than kMinWidth x kMinHeight. Outside that, the game is
// laid out at the nearest supported size (Fit) and shown letterboxed: scaled
// into the window, centred, with bars on two sides. width()/height() are always
// the size the game is laid out at; input reaches the game in those pixels.
//
// Positions on the window (a mouse, a finger, an input script's X Y, a pixel of a
// screenshot) become the game's pixels through WindowToGame, the one mapping the
// window and the headless run share; the renderer draws the game where that
// mapping says it is (LetterboxFor).
#pragma once

#include "platform/base/Math.h"

namespace engine {

class Screen {
public:
    static constexpr int kMinWidth = 640, kMinHeight = 360;
    static constexpr float kMinAspect = 4.0f / 3.0f, kMaxAspect = 2.4f;

    struct Size {
        int width, height;
    };
    // Where the laid-out game sits in the window: pixels of the window per pixel of
    // the game, and the top-left corner of the game's picture in window pixels (whole
    // pixels: the picture's rectangle, width x height, is what the renderer's viewport is).
    struct Letterbox {
        float scale = 1;
        float x = 0, y = 0;
        int width = 0, height = 0;  // the picture's size in window pixels
    };

    static int width();
    static int height();
    // The game's size, taken as it is (tests, and sizes already fitted).
    static void SetSize(int w, int h);
    // The window's size in pixels (on start and on every resize): the game is laid
    // out at Fit(w, h) and letterboxed when that differs from the window.
    static void SetWindowSize(int w, int h);
    static Size Fit(int windowWidth, int windowHeight);
    // The game laid out at Fit(window) inside the window.
    static Letterbox LetterboxFor(int windowWidth, int windowHeight);
    // A game of gameWidth x gameHeight scaled into the window, as large as it fits,
    // centred; the scale the same on both axes.
    static Letterbox LetterboxFor(int windowWidth, int windowHeight, int gameWidth, int gameHeight);
    static bool letterboxed();  // the last SetWindowSize needed bars
    // The window's size as last given to SetWindowSize (SetSize: the game's own).
    static int windowWidth();
    static int windowHeight();
    // A window pixel (top-left origin, fractions allowed) as a pixel of the game
    // (top-left origin), through the current letterbox; unchanged when there are
    // no bars. Points on a bar map outside the game (below 0 or past its size).
    static Vector2 WindowToGame(Vector2 windowPixel);
    // The inverse: where a pixel of the game is in the window.
    static Vector2 GameToWindow(Vector2 gamePixel);
    // Counts the changes of the game's size: whatever is computed from it (camera
    // limits, the bar's width) compares it with the count it was computed at.
    static unsigned sizeVersion();
    static float aspect() { return height() > 0 ? static_cast<float>(width()) / static_cast<float>(height()) : 1.0f; }
    static void ResetForTests() { SetSize(1920, 1080); }
};

}  // namespace engine
