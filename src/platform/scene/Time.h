// Time as the frame sees it. All game timing comes from here, never from a clock.
//
// deltaTime is the scaled frame time (0 while timeScale is 0); unscaledDeltaTime
// is not scaled. realtimeSinceStartup is wall-clock time in a window and the
// sum of frame times in a headless run (so headless runs are deterministic).
// Inside FixedUpdate and physics callbacks deltaTime reads fixedDeltaTime.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();           // scaled seconds since the engine started
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float s);  // clamped to >= 0
    static float fixedDeltaTime() { return 0.02f; }
    static float maximumDeltaTime() { return 1.0f / 3.0f; }  // longer frames are cut to this
    static uint64_t frameCount();
    static bool inFixedStep();
    // True while Engine::Frame runs (any of its phases); false between frames.
    static bool inFrame();
};

}  // namespace engine
