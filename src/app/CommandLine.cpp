/*
 * Turns the program's arguments into an Options value and, the other way round, writes a shell
 * command that repeats a monkey run. ParseCommandLine walks the arguments once from left to right;
 * a repeated flag overwrites its earlier value, and the first bad argument ends the parse with a
 * message and no options. Numbers go through three strict converters that refuse trailing text, so
 * range checks only see fully parsed values. Flags that depend on each other are settled after the
 * walk, which makes their order on the command line irrelevant.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace app {

namespace {
// The whole string must be consumed, so "1.5s" fails while "1e-3" passes. The finite test turns
// away "nan", "inf" and overflows such as "1e999", which strtod itself accepts or returns as
// infinity.
bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}
// Digits only (no sign, no spaces), and a value that fits: 99999999999999999999 is an error, not a clamp.
bool ToUnsigned(const std::string& s, unsigned long long& out) {
    // The digit test comes first because strtoull would take "-1" and wrap it to a huge value.
    // Twenty characters is the length of 18446744073709551615; a larger number of that length is
    // caught by errno, which strtoull sets but never clears, hence the reset.
    if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoull(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}
// Built on ToUnsigned, so a result is never negative and callers need no check for that.
bool ToInteger(const std::string& s, long long& out) {
    unsigned long long u;
    if (!ToUnsigned(s, u) || u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
    out = static_cast<long long>(u);
    return true;
}
}  // namespace

std::string Usage() {
    return "usage: playhouse [--scene NAME|INDEX] [--headless] [--size WxH] [--fixed-dt S]\n"
           "                 [--seconds S | --frames N] [--script FILE] [--seed N]\n"
           "                 [--screenshot FILE.png] [--dump FILE.json] [--data-dir DIR] [--offline] [--validate]\n"
           "                 [--monkey [--monkey-out FILE]] [--renderer auto|accelerated|software]\n";
}

std::string ReplayCommand(const Options& o, const std::string& script) {
    // Quotes for a POSIX shell: plain words stay bare, an empty one becomes '', and a single quote
    // closes, escapes and reopens the quoting, so it's becomes 'it'\''s'.
    auto quoted = [](const std::string& s) {
        if (!s.empty() && s.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._/-+=") ==
                              std::string::npos)
            return s;
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    // Seventeen significant digits bring back exactly the same double, so the replay steps by the
    // same frame time.
    char dt[40];
    std::snprintf(dt, sizeof dt, "%.17g", o.fixedDt.value_or(1.0 / 60.0));
    std::string cmd = "playhouse --headless --scene " + quoted(o.scene.empty() ? "0" : o.scene) + " --seed " +
                      std::to_string(o.seed) + " --size " + std::to_string(o.width) + "x" + std::to_string(o.height) +
                      " --fixed-dt " + dt;
    if (o.offline) cmd += " --offline";
    if (!o.dataDir.empty()) cmd += " --data-dir " + quoted(o.dataDir);
    return cmd + " --script " + quoted(script);
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
    Options o;
    auto fail = [&](const std::string& m) -> std::optional<Options> {
        if (error) *error = m;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, and moves i past it so the loop doesn't
        // read it as a flag.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--offline") o.offline = true;
        else if (a == "--validate") o.validate = true;
        else if (a == "--monkey") o.monkey = true;
        else if (a == "--monkey-out") {
            if (!value(o.monkeyOut)) return fail("--monkey-out needs a file");
        }
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name or build index");
            // A name made only of digits counts as a build index and must fit an int: 2147483647
            // passes, 2147483648 is refused.
            if (o.scene.find_first_not_of("0123456789") == std::string::npos) {
                long long index;
                if (!ToInteger(o.scene, index) || index > std::numeric_limits<int>::max())
                    return fail("--scene " + o.scene + ": no build has that many scenes");
            } else if (o.scene.size() > kMaxSceneName && !o.scene.ends_with(".json")) {
                return fail("--scene: a scene name has at most " + std::to_string(kMaxSceneName) + " characters");
            }
        } else if (a == "--size") {
            if (!value(v)) return fail("--size needs WxH, e.g. 1920x1080");
            auto x = v.find('x');
            long long w, h;
            // The order matters: w and h are read only once both conversions succeeded, and
            // multiplied only once each is at most 8192, so the product can't overflow. 8192x2048
            // is exactly the pixel limit and passes; 8192x2049 fails.
            if (x == std::string::npos || !ToInteger(v.substr(0, x), w) || !ToInteger(v.substr(x + 1), h) ||
                w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels)
                return fail("--size " + v + ": expected WxH, each side from " + std::to_string(kMinSide) + " to " +
                            std::to_string(kMaxSide) + " and at most " + std::to_string(kMaxPixels / 1000000) +
                            " million pixels, e.g. 1920x1080");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            o.sizeGiven = true;
        } else if (a == "--fixed-dt") {
            double d;
            if (!value(v) || !ToDouble(v, d) || d < kMinFixedDt || d > 1)
                return fail("--fixed-dt needs seconds from 0.0001 to 1");
            o.fixedDt = d;
        } else if (a == "--seconds") {
            double d;
            if (!value(v) || !ToDouble(v, d) || d < 0 || d > kMaxSeconds)
                return fail("--seconds needs a number of seconds from 0 to 1000000");
            o.seconds = d;
        } else if (a == "--frames") {
            long long n;
            if (!value(v) || !ToInteger(v, n) || n > kMaxFrames)
                return fail("--frames needs a whole number from 0 to " + std::to_string(kMaxFrames));
            o.frames = n;
        } else if (a == "--seed") {
            unsigned long long n;
            if (!value(v) || !ToUnsigned(v, n)) return fail("--seed needs a whole number from 0 to 18446744073709551615");
            o.seed = n;
        } else if (a == "--script") {
            if (!value(o.script)) return fail("--script needs a file");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a .png file");
        } else if (a == "--dump") {
            if (!value(o.dump)) return fail("--dump needs a .json file");
        } else if (a == "--renderer") {
            if (!value(o.renderer) || (o.renderer != "auto" && o.renderer != "accelerated" && o.renderer != "software"))
                return fail("--renderer needs auto, accelerated or software");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir needs a folder");
        } else {
            return fail("unknown argument \"" + a + "\"");
        }
    }
    // Tests whether the values are present, not their size, so "--seconds 0 --frames 0" is refused
    // too.
    if (o.seconds && o.frames) return fail("--seconds and --frames exclude each other");
    if (o.monkey) o.headless = true;  // the monkey never waits for the clock
    return o;
}

}  // namespace app
