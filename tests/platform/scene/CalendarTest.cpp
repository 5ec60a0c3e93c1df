// The calendar clock: the system's seconds since the epoch, pinned by tests.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Checks that calendar time follows the system clock until a test pins it, and that clearing the
// override or resetting the engine lets it run again.
class CalendarTest : public EngineFixture {};

TEST_F(CalendarTest, FollowsTheSystemClockInSeconds) {
    using namespace std::chrono;
    // Readings on both sides bracket the value, so the test needs no tolerance.
    double before = duration<double>(system_clock::now().time_since_epoch()).count();
    double now = Time::calendarSeconds();
    double after = duration<double>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    EXPECT_GT(now, 1577836800.0) << "2020-01-01 has passed: the value is seconds since 1970";
}

TEST_F(CalendarTest, AnOverridePinsItUntilClearedOrReset) {
    Time::OverrideCalendarSeconds(1700000000.0);
    EXPECT_EQ(Time::calendarSeconds(), 1700000000.0);
    Step(1.0f);  // frame time does not move the calendar
    EXPECT_EQ(Time::calendarSeconds(), 1700000000.0);
    Time::OverrideCalendarSeconds(1700000000.0 + 2 * 86400);  // two days later
    // 1700000000 + 2 * 86400 = 1700172800.
    EXPECT_EQ(Time::calendarSeconds(), 1700172800.0);
    Time::OverrideCalendarSeconds(std::nullopt);
    // The real clock is past the pinned time, so a larger value shows that the override is gone.
    EXPECT_GT(Time::calendarSeconds(), 1700172800.0);
    Time::OverrideCalendarSeconds(5.0);
    Engine::Reset();
    EXPECT_GT(Time::calendarSeconds(), 1577836800.0) << "Engine::Reset clears the override";
}

}  // namespace
