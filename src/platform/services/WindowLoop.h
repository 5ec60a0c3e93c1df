// WindowLoop: what the game's window does between frames, decided without SDL
// so it can be tested: how long to wait before the next frame, when a run with
// --frames or --seconds ends, what stops while the window cannot be seen, and
// the size the window opens at.
//
//     WindowLoop loop({options.frames, options.seconds});
//     while (open && !loop.finished()) {
//         open = window.PollEvents();
//         loop.SetVisible(!window.minimized() && !window.hidden());
//         if (!loop.visible()) { window.WaitForEvent(250); continue; }
//         Engine::Frame(dt, dt);
//         loop.CountFrame(dt);
//         draw; sleep(WindowLoop::WaitBeforeNextFrame(secondsSinceTheFrameBegan, refreshRate));
//     }
#pragma once

#include <optional>

namespace engine {

class WindowLoop {
public:
    struct Limits {
        std::optional<long long> frames;  // end after this many frames (--frames)
        std::optional<double> seconds;    // end after this much frame time (--seconds)
    };
    // The frame rate when the game asks for none (Application::targetFrameRate -1)
    // and the display does not say its own: a window whose renderer has no vsync
    // would otherwise spin a whole core.
    static constexpr int kDefaultFrameRate = 60;

    explicit WindowLoop(Limits limits) : limits_(limits) {}

    // Minimized or hidden (false), shown again (true). While the window cannot be
    // seen no frame runs, so time stands still, and every sound is paused
    // (AudioBackend::SetSuspended); both go on when it is shown again.
    void SetVisible(bool visible);
    bool visible() const { return visible_; }

    // Seconds to wait before the next frame begins, given the seconds since the
    // last one began: what keeps the loop at Application::targetFrameRate, or
    // when the game asks for none at the display's refresh rate (displayRate,
    // frames a second; 0 if unknown: kDefaultFrameRate). 0 when the frame took longer.
    static double WaitBeforeNextFrame(double sinceFrameBegan, int displayRate = 0);

    // Counts a frame of `seconds` of frame time.
    void CountFrame(double seconds);
    // The run has reached its frames or its seconds (at once for --frames 0).
    bool finished() const;
    long long framesRun() const { return frames_; }

    // The window size when none is given on the command line: the largest 16:9
    // (the game's reference aspect, 1920 x 1080) whose window, decorations
    // included, fits the display's usable area (the screen less the task bars).
    // Sizes in the display's points; at least 1 x 1.
    struct Size {
        int width = 0, height = 0;
    };
    static Size FitToDisplay(int usableWidth, int usableHeight, int decorationWidth, int decorationHeight);

private:
    Limits limits_;
    bool visible_ = true;
    long long frames_ = 0;
    double seconds_ = 0;
};

}  // namespace engine
