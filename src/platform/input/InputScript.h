// Input scripts for headless runs: one command a line, `TIME VERB ARGS`.
//
//     # open the bar, then drag the cup onto the table
//     0.5  tap 960 1040
//     1.0  down 400 700
//     1.2  move 900 500
//     1.4  up
//     2.0  key back
//     2.5  screenshot out/kitchen.png
//     3.0  dump out/state.json
//
// TIME is seconds of game time since the start of the run (unscaled), in
// non-decreasing order. X and Y are pixels of the window (of a screenshot of it)
// from the TOP-left corner, fractions allowed; where the window shows the game
// letterboxed they reach the game through Screen::WindowToGame, as a mouse does.
// Verbs: down X Y [FINGER], move X Y [FINGER], up [X Y] [FINGER] (where the finger
// last was when X Y are left out), cancel [FINGER], tap X Y [FINGER] (down and up:
// the up shows one frame later), key back, screenshot FILE, dump FILE.
// FINGER defaults to 0. `#` starts a comment; blank lines are ignored.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace engine {

struct ScriptCommand {
    enum class Verb { Down, Move, Up, Cancel, Tap, KeyBack, Screenshot, Dump } verb;
    double time = 0;
    Vector2 position;  // top-left origin, as written
    bool hasPosition = false;
    int finger = 0;
    std::string file;
    int line = 0;
};

class InputScript {
public:
    // A script's times and positions stay within these (larger ones are errors):
    // about eleven days of play, and far beyond any screen's edge.
    static constexpr double kMaxTime = 1e6;
    static constexpr double kMaxCoordinate = 1e6;

    // Parses a script; errors are "FILE:LINE: message". Returns false if any.
    static bool Parse(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>& out,
                      std::vector<std::string>& errors);
    static bool Load(const std::string& path, std::vector<ScriptCommand>& out, std::vector<std::string>& errors);
    static std::string Format(const ScriptCommand& c);  // one line, parseable again
};

// Feeds a parsed script into Input as game time passes.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
    // Screenshot and dump commands call these with the file name.
    std::function<void(const std::string&)> onScreenshot;
    std::function<void(const std::string&)> onDump;

    // Sends every command due at or before `time` (call before the frame runs).
    void Advance(double time);
    bool finished() const { return next_ >= commands_.size(); }
    double lastTime() const { return commands_.empty() ? 0 : commands_.back().time; }

private:
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    std::vector<std::pair<int, Vector2>> lastPositions_;
};

}  // namespace engine
