// Time as the frame sees it. All game timing comes from here, never from a clock
// (the calendar below included).
//
// deltaTime is the scaled frame time (0 while timeScale is 0); unscaledDeltaTime
// is not scaled. realtimeSinceStartup is wall-clock time in a window and the
// sum of frame times in a headless run (so headless runs are deterministic).
// Inside FixedUpdate and physics callbacks deltaTime reads fixedDeltaTime.
#pragma once

#include <cstdint>
#include <optional>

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

    // The calendar: seconds since 1970-01-01 00:00 UTC (the system clock), for
    // what depends on the date or on time away from the game (a daily reward,
    // "ask for a rating after two days"). It is not frame time: it runs on while
    // the game is paused or closed and jumps when the system clock is set.
    // Stored values (StoredSettings) compare against it across runs.
    static double calendarSeconds();
    // Pins calendarSeconds() to `seconds` (tests: "two days later" is a second
    // call); std::nullopt goes back to the system clock. Engine::Reset clears it.
    static void OverrideCalendarSeconds(std::optional<double> seconds);
    // True while Engine::Frame runs (any of its phases); false between frames.
    static bool inFrame();
};

}  // namespace engine
