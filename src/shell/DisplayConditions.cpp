/*
 * Decides whether the rating prompt is due and reads the thresholds for it from JSON. FromJson
 * starts from defaults that switch all four tests off, overwrites only the fields holding valid
 * values and adds a message for each problem. Passes then compares the enabled thresholds with the
 * counters in SaveValues and stops at the first one not reached.
 */
#include "shell/DisplayConditions.h"

#include <nlohmann/json.hpp>

#include "shell/SaveValues.h"

namespace game {

bool DisplayConditions::Passes(double playedThisRun, double nowSeconds) const {
    if (useSessionsCount && SaveValues::Sessions() < minSessiosnCount) return false;
    if (useCustomEvents && SaveValues::Events() < minCustomEvents) return false;
    // Minutes become seconds: for gamePlayTime 10 the total must reach 600, so 500 stored plus 90
    // from this run fails and 500 plus 100 passes.
    if (useInGameTime && static_cast<double>(gamePlayTime) * 60.0 > SaveValues::TimeSinceStart() + playedThisRun)
        return false;
    if (useRealTime) {
        double opened = 0;
        // An unreadable moment counts as now: the wait starts over rather than the prompt showing at once.
        if (!SaveValues::TimeSinceOpen(opened)) opened = nowSeconds;
        // With realTime 24, a difference of 82800 seconds is 23 hours and fails, while 86400
        // passes. A stored moment later than now gives a negative difference, which fails even at
        // 0.
        if ((nowSeconds - opened) / 3600.0 < realTime) return false;
    }
    return true;
}

DisplayConditions DisplayConditions::FromJson(const nlohmann::json& j, const std::string& where,
                                              std::vector<std::string>& errors) {
    DisplayConditions c;
    if (!j.is_object()) {
        errors.push_back(where + ": expected an object of display conditions");
        return c;
    }
    auto flag = [&](const char* key, bool& out) {
        if (!j.contains(key)) return;
        if (j[key].is_boolean()) out = j[key].get<bool>();
        else errors.push_back(where + "/" + key + ": expected true or false");
    };
    auto number = [&](const char* key, auto& out, double low, double high) {
        if (!j.contains(key)) return;
        // Both bounds are allowed. A rejected value leaves the default in place, and a fraction
        // read into an int field is cut, so 2.7 becomes 2.
        if (!j[key].is_number() || j[key].get<double>() < low || j[key].get<double>() > high)
            errors.push_back(where + "/" + key + ": expected a number from " + std::to_string(int(low)) + " to " +
                             std::to_string(int(high)));
        else out = static_cast<std::remove_reference_t<decltype(out)>>(j[key].get<double>());
    };
    for (auto it = j.begin(); it != j.end(); ++it) {
        static const char* known[] = {"useSessionsCount", "minSessiosnCount", "useCustomEvents", "minCustomEvents",
                                      "useInGameTime",    "gamePlayTime",     "useRealTime",     "realTime"};
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) errors.push_back(where + "/" + it.key() + ": unknown display condition");
    }
    flag("useSessionsCount", c.useSessionsCount);
    number("minSessiosnCount", c.minSessiosnCount, 0, 100000);
    flag("useCustomEvents", c.useCustomEvents);
    number("minCustomEvents", c.minCustomEvents, 0, 100000);
    flag("useInGameTime", c.useInGameTime);
    number("gamePlayTime", c.gamePlayTime, 0, 100000);
    flag("useRealTime", c.useRealTime);
    number("realTime", c.realTime, 0, 100000);
    return c;
}

}  // namespace game
