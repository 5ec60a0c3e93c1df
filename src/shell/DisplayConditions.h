// DisplayConditions: when the rating prompt is due. All four tests must pass;
// a test whose switch is off passes.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

class DisplayConditions {
public:
    bool useSessionsCount = false;
    int minSessiosnCount = 0;    // stored "NrOfSessions" >= this
    bool useCustomEvents = false;
    int minCustomEvents = 0;     // stored "NrOfEvents" >= this
    bool useInGameTime = false;
    int gamePlayTime = 0;        // minutes: stored "TimeSinceStart" + this run's seconds >= minutes * 60
    bool useRealTime = false;
    float realTime = 0;          // hours since the stored "TimeSinceOpen" moment

    // The four tests against the stored counters, this run's play seconds and the calendar now.
    bool Passes(double playedThisRun, double nowSeconds) const;

    // Reads an object of these fields (unknown keys and wrong kinds are errors at `where`).
    static DisplayConditions FromJson(const nlohmann::json& j, const std::string& where,
                                      std::vector<std::string>& errors);
};

}  // namespace game
