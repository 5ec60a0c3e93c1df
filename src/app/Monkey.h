// The monkey: seeded random play, at game speed but without real-time waits.
//
// It taps, long-presses, drags from items, characters and empty space (some
// drags end beyond the screen edge), uses several fingers at once, cancels
// touches, presses the back key and the room's buttons. Where a lift shows, it
// taps its up and down buttons now and then and carries characters into its
// cab, so rides happen (a room without a lift plays the stream it always did). After every frame the
// invariants are checked; the first violation stops the run with the seed, the
// frame and what broke, and the input sent so far is written as an input script
// that replays the run up to the failure (`playhouse --headless --script FILE`).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"

namespace app {

class Monkey {
public:
    Monkey(uint64_t seed, int screenWidth, int screenHeight);

    // Sends the input due at or before game time t (call before each frame).
    void Feed(double t);
    // Every command sent so far, in order; a valid input script when formatted.
    const std::vector<engine::ScriptCommand>& sent() const { return sent_; }
    bool WriteReplay(const std::string& path, const std::string& header) const;
    // Game time of the end of the last touch (for "not stuck after the touch ended").
    double lastTouchEnded() const { return lastTouchEnded_; }
    bool touching() const { return fingersDown_ > 0; }

private:
    uint64_t Next();
    double Uniform(double lo, double hi);
    int Pick(int count);  // 0..count-1
    void PlanGesture(double start);
    engine::Vector2 RandomPoint();
    engine::Vector2 PointOnItem(bool characters);
    bool PointOnButton(engine::Vector2& out);
    struct LiftTargets {
        std::vector<engine::Vector2> buttons, cabs;  // script coordinates
    };
    LiftTargets OnScreenLiftTargets() const;
    void Push(double t, engine::ScriptCommand::Verb verb, engine::Vector2 p = {}, int finger = 0, bool hasPos = true);

    uint64_t state_;
    int width_, height_;
    std::vector<engine::ScriptCommand> planned_;  // sorted by time
    size_t next_ = 0;
    std::vector<engine::ScriptCommand> sent_;
    double planEnd_ = 0;
    double lastTouchEnded_ = 0;
    int fingersDown_ = 0;
};

// One check that must hold after every frame: empty when it holds, else what broke.
using Invariant = std::function<std::string(double gameTime, const Monkey& monkey)>;
// The room's invariants: finite transforms, no toy lost, stop flags not stuck, ...
std::vector<Invariant> RoomInvariants();

}  // namespace app
