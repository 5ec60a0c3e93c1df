/*
 * Keeps the rating prompt's counters in StoredSettings, guarding against damaged values on reading
 * and overflow on counting. MarkShown restarts all the counts together, while StampOpenIfAbsent
 * only fills in a missing moment.
 */
#include "shell/SaveValues.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/io/StoredSettings.h"

namespace game {

using engine::StoredSettings;

int SaveValues::Sessions() { return StoredSettings::GetInt(kSessions, 0); }
int SaveValues::Events() { return StoredSettings::GetInt(kEvents, 0); }
int SaveValues::FirstShow() { return StoredSettings::GetInt(kFirstShow, 0); }
double SaveValues::TimeSinceStart() {
    const double t = StoredSettings::GetFloat(kTimeSinceStart, 0.f);
    return std::isfinite(t) && t > 0 ? t : 0;
}

bool SaveValues::TimeSinceOpen(double& seconds) {
    if (!StoredSettings::HasKey(kTimeSinceOpen)) return false;
    const std::string text = StoredSettings::GetString(kTimeSinceOpen, "");
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: "12x" stops early and fails. On failure seconds is left
    // untouched.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    seconds = static_cast<double>(value);
    return true;
}

void SaveValues::AddSession() {
    const int n = Sessions();
    // Stops at the largest int, since adding one more would overflow.
    if (n < INT32_MAX) StoredSettings::SetInt(kSessions, n + 1);
}
void SaveValues::AddEvent() {
    const int n = Events();
    if (n < INT32_MAX) StoredSettings::SetInt(kEvents, n + 1);
}
void SaveValues::SetFirstShow(int value) { StoredSettings::SetInt(kFirstShow, value); }
void SaveValues::AddPlayTime(double seconds) {
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    StoredSettings::SetFloat(kTimeSinceStart, static_cast<float>(TimeSinceStart() + seconds));
}

namespace {
// Whole seconds as text, the form TimeSinceOpen parses: 1700000000.9 becomes "1700000000". A float
// would be too coarse for values of this size.
std::string Moment(double nowSeconds) { return std::to_string(static_cast<int64_t>(std::floor(nowSeconds))); }
}  // namespace

void SaveValues::StampOpenIfAbsent(double nowSeconds) {
    if (!StoredSettings::HasKey(kTimeSinceOpen)) StoredSettings::SetString(kTimeSinceOpen, Moment(nowSeconds));
}

void SaveValues::MarkShown(double nowSeconds) {
    SetFirstShow(1);
    StoredSettings::SetInt(kEvents, 0);
    StoredSettings::SetInt(kSessions, 0);
    StoredSettings::SetFloat(kTimeSinceStart, 0.f);
    StoredSettings::SetString(kTimeSinceOpen, Moment(nowSeconds));
}

}  // namespace game
