// SaveValues: the rating prompt's stored counters (StoredSettings keys).
#pragma once

namespace game {

class SaveValues {
public:
    static constexpr const char* kSessions = "NrOfSessions";
    static constexpr const char* kEvents = "NrOfEvents";
    static constexpr const char* kFirstShow = "FirstShow";  // 0 never shown, 1 postponed, 2 never again
    static constexpr const char* kTimeSinceStart = "TimeSinceStart";
    static constexpr const char* kTimeSinceOpen = "TimeSinceOpen";

    static int Sessions();
    static int Events();
    static int FirstShow();
    static double TimeSinceStart();
    // The stored moment (calendar seconds); false when absent or not a decimal integer.
    static bool TimeSinceOpen(double& seconds);

    static void AddSession();
    static void AddEvent();
    static void SetFirstShow(int value);
    static void AddPlayTime(double seconds);
    static void StampOpenIfAbsent(double nowSeconds);
    // A showing: the counters start again from now.
    static void MarkShown(double nowSeconds);
};

}  // namespace game
