/*
 * Turns a text script of timed finger, key and capture commands into a list, and plays that list
 * against a clock. Parse checks each line and appends the good ones in time order, Load feeds it a
 * file's text, and Format writes a command back as a line. ScriptPlayer::Advance relies on that
 * order, since it walks on from next_ and stops at the first command not yet due. Touches and keys
 * go into Input's queues for BeginFrame to consume, while screenshots and dumps go to callbacks.
 */
#include "platform/input/InputScript.h"

#include "platform/base/FileReader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/input/Input.h"

namespace engine {

namespace {

// The whole word must be a number: strtod stops at the first character it can't use, so "1.5x"
// fails because end isn't at the terminator. The isfinite test turns down "inf", "nan" and
// overflow such as "1e999".
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Accepts one whole number from 0 to 9 and leaves out untouched on failure. Going through double
// means "2.0" passes as 2, while "1.5" and "10" fail.
bool ParseInt(const std::string& s, int& out) {
    double d;
    if (!ParseNumber(s, d) || d != std::floor(d) || d < 0 || d > 9) return false;
    out = static_cast<int>(d);
    return true;
}

}  // namespace

// A bad line adds one error and is skipped, and parsing goes on, so one pass reports every bad
// line. Good lines are appended to out even when the result is false. Errors already in the list
// before the call don't affect the result.
bool InputScript::Parse(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>& out,
                        std::vector<std::string>& errors) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    double lastTime = 0;
    size_t errorsBefore = errors.size();
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto fail = [&](const std::string& msg) {
            errors.push_back(fileName + ":" + std::to_string(lineNo) + ": " + msg);
        };
        ScriptCommand c{};
        c.line = lineNo;
        if (!ParseNumber(w[0], c.time) || c.time < 0 || c.time > kMaxTime) {
            fail("expected a time in seconds from 0 to " + std::to_string(static_cast<long long>(kMaxTime)) + ", got \"" +
                 w[0] + "\"");
            continue;
        }
        if (c.time < lastTime) {
            fail("times must not go backwards (" + w[0] + " after " + std::to_string(lastTime) + ")");
            continue;
        }
        if (w.size() < 2) {
            fail("missing a verb after the time");
            continue;
        }
        const std::string& verb = w[1];
        std::vector<std::string> args(w.begin() + 2, w.end());
        auto position = [&](size_t at) -> bool {
            double x, y;
            if (args.size() < at + 2 || !ParseNumber(args[at], x) || !ParseNumber(args[at + 1], y) ||
                std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate) {
                fail(verb + " needs X Y in pixels (each within " + std::to_string(static_cast<long long>(kMaxCoordinate)) +
                     " of the corner)");
                return false;
            }
            c.position = {static_cast<float>(x), static_cast<float>(y)};
            c.hasPosition = true;
            return true;
        };
        // The finger is optional: with no word at this place c.finger keeps its initial value. A
        // further word after it is an error.
        auto finger = [&](size_t at) -> bool {
            if (args.size() <= at) return true;
            if (args.size() > at + 1 || !ParseInt(args[at], c.finger)) {
                fail("bad finger number \"" + args[at] + "\" (0 to 9)");
                return false;
            }
            return true;
        };
        bool ok = true;
        if (verb == "down" || verb == "move" || verb == "tap") {
            c.verb = verb == "down" ? ScriptCommand::Verb::Down : verb == "move" ? ScriptCommand::Verb::Move : ScriptCommand::Verb::Tap;
            ok = position(0) && finger(2);
        } else if (verb == "up") {
            c.verb = ScriptCommand::Verb::Up;
            // The argument count decides the meaning: "up 3" lifts finger 3, "up 100 200" gives a
            // position, and "up 100 200 3" gives both.
            if (args.size() >= 2) ok = position(0) && finger(2);
            else ok = finger(0);
        } else if (verb == "cancel") {
            c.verb = ScriptCommand::Verb::Cancel;
            ok = finger(0);
        } else if (verb == "key") {
            c.verb = ScriptCommand::Verb::KeyBack;
            if (args.size() != 1 || args[0] != "back") {
                fail("unknown key (only \"key back\")");
                ok = false;
            }
        } else if (verb == "screenshot" || verb == "dump") {
            c.verb = verb == "screenshot" ? ScriptCommand::Verb::Screenshot : ScriptCommand::Verb::Dump;
            if (args.size() != 1) {
                fail(verb + " needs one file name");
                ok = false;
            } else {
                c.file = args[0];
            }
        } else {
            fail("unknown verb \"" + verb + "\"");
            ok = false;
        }
        if (!ok) continue;
        // Only an accepted line moves the time forward. After a line at 1.0, a rejected one at 5.0
        // still lets a line at 2.0 through.
        lastTime = c.time;
        out.push_back(c);
    }
    return errors.size() == errorsBefore;
}

bool InputScript::Load(const std::string& path, std::vector<ScriptCommand>& out, std::vector<std::string>& errors) {
    std::string text, error;
    if (!FileReader::Read(path, FileReader::kMaxScriptBytes, text, &error, path)) {
        errors.push_back(error);
        return false;
    }
    return Parse(text, path, out, errors);
}

std::string InputScript::Format(const ScriptCommand& c) {
    std::ostringstream o;
    o.precision(6);
    o << std::fixed << c.time << ' ';
    auto pos = [&] { o << ' ' << c.position.x << ' ' << c.position.y; };
    switch (c.verb) {
        case ScriptCommand::Verb::Down: o << "down"; pos(); break;
        case ScriptCommand::Verb::Move: o << "move"; pos(); break;
        case ScriptCommand::Verb::Tap: o << "tap"; pos(); break;
        case ScriptCommand::Verb::Up: o << "up"; if (c.hasPosition) pos(); break;
        case ScriptCommand::Verb::Cancel: o << "cancel"; break;
        case ScriptCommand::Verb::KeyBack: o << "key back"; break;
        case ScriptCommand::Verb::Screenshot: o << "screenshot " << c.file; break;
        case ScriptCommand::Verb::Dump: o << "dump " << c.file; break;
    }
    // Finger 0 is left out of the text; the three excluded verbs take no finger, and an extra word
    // would make Parse reject them.
    if (c.finger != 0 && c.verb != ScriptCommand::Verb::KeyBack && c.verb != ScriptCommand::Verb::Screenshot &&
        c.verb != ScriptCommand::Verb::Dump)
        o << ' ' << c.finger;
    return o.str();
}

// Runs every command due by the given time, in list order. Since next_ persists between calls,
// each command runs once, and a long step catches up on several.
void ScriptPlayer::Advance(double time) {
    // Script pixels are the window's (a screenshot's), through the letterbox as a mouse's are.
    auto flip = Input::FromWindowPixel;
    // Finds a finger's last scripted position, adding a zero entry for a finger not seen before.
    // Positions are kept in window pixels, so flip is applied just once, when an event is sent.
    auto last = [this](int finger) -> Vector2* {
        for (auto& [f, p] : lastPositions_)
            if (f == finger) return &p;
        lastPositions_.push_back({finger, {}});
        return &lastPositions_.back().second;
    };
    // The small tolerance absorbs rounding in a summed clock: a command at 0.5 still runs when
    // time is 0.4999995.
    while (next_ < commands_.size() && commands_[next_].time <= time + 1e-6) {
        const ScriptCommand& c = commands_[next_++];
        switch (c.verb) {
            case ScriptCommand::Verb::Down:
                *last(c.finger) = c.position;
                Input::FingerDown(c.finger, flip(c.position));
                break;
            case ScriptCommand::Verb::Move:
                *last(c.finger) = c.position;
                Input::FingerMove(c.finger, flip(c.position));
                break;
            case ScriptCommand::Verb::Up: {
                // An "up" without a position lifts the finger where its last down, move or tap put
                // it.
                Vector2 p = c.hasPosition ? c.position : *last(c.finger);
                Input::FingerUp(c.finger, flip(p));
                break;
            }
            case ScriptCommand::Verb::Cancel: Input::FingerCancel(c.finger); break;
            case ScriptCommand::Verb::Tap:
                *last(c.finger) = c.position;
                Input::FingerDown(c.finger, flip(c.position));
                // Both events are queued together; BeginFrame holds the up back a frame, so the
                // tap shows as Began, then Ended.
                Input::FingerUp(c.finger, flip(c.position));
                break;
            case ScriptCommand::Verb::KeyBack: Input::BackKey(); break;
            case ScriptCommand::Verb::Screenshot:
                // With no callback set, the command is still consumed and has no effect.
                if (onScreenshot) onScreenshot(c.file);
                break;
            case ScriptCommand::Verb::Dump:
                if (onDump) onDump(c.file);
                break;
        }
    }
}

}  // namespace engine
