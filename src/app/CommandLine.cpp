/*
 * Parses the program's arguments into an Options value, stopping with a message at the first one
 * it cannot use. Each option that takes a value pulls it from the next argument, checks its form
 * and range, and only then stores numbers in the result. Rules that involve two options wait until
 * the loop has seen all the arguments, so their order on the command line does not matter.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <cstdlib>

namespace app {

namespace {
// Succeeds only if the whole string is a number: "1.5s" stops at the s and fails. The empty check
// is needed because strtod leaves end on the terminator for "", which would pass as 0. isfinite
// turns away "inf", "nan" and overflow such as "1e999". The output is written even on failure, so
// callers use it only after a true result.
bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}
bool ToInteger(const std::string& s, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0';
}
}  // namespace

std::string Usage() {
    return "usage: playhouse [--scene NAME|INDEX] [--headless] [--size WxH] [--fixed-dt S]\n"
           "                 [--seconds S | --frames N] [--script FILE] [--seed N]\n"
           "                 [--screenshot FILE.png] [--dump FILE.json] [--data-dir DIR] [--offline] [--validate]\n"
           "                 [--monkey [--monkey-out FILE]]\n";
}

// Reading starts at index 0, so the caller must leave the program name out, or it is refused as an
// unknown argument. On failure the message goes to error, which may be null; on success error is
// left untouched.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
    Options o;
    auto fail = [&](const std::string& m) -> std::optional<Options> {
        if (error) *error = m;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like: in "--seed -1" the -1 gets through here and is
        // refused by the range check.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // Flags do not end the parsing, --help included, so a bad argument after one still fails
        // the whole line. An option given twice keeps the later value.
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
        } else if (a == "--size") {
            if (!value(v)) return fail("--size needs WxH, e.g. 1920x1080");
            auto x = v.find('x');
            long long w, h;
            // The order of the tests counts: the x must be found before substr uses its position,
            // and w and h hold nothing until ToInteger has filled them. "1920x1080" splits at 4
            // into 1920 and 1080; "1920x1080x2" fails, as "1080x2" is not a whole number.
            if (x == std::string::npos || !ToInteger(v.substr(0, x), w) || !ToInteger(v.substr(x + 1), h) || w < 16 ||
                h < 16 || w > 16384 || h > 16384)
                return fail("--size " + v + ": expected WxH between 16 and 16384, e.g. 1920x1080");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--fixed-dt") {
            double d;
            if (!value(v) || !ToDouble(v, d) || d <= 0 || d > 1) return fail("--fixed-dt needs seconds in (0, 1]");
            o.fixedDt = d;
        } else if (a == "--seconds") {
            double d;
            if (!value(v) || !ToDouble(v, d) || d < 0) return fail("--seconds needs a number of seconds >= 0");
            o.seconds = d;
        } else if (a == "--frames") {
            long long n;
            if (!value(v) || !ToInteger(v, n) || n < 0) return fail("--frames needs a whole number >= 0");
            o.frames = n;
        } else if (a == "--seed") {
            long long n;
            if (!value(v) || !ToInteger(v, n) || n < 0) return fail("--seed needs a whole number >= 0");
            // The cast keeps the value, since negative numbers were refused just above.
            o.seed = static_cast<unsigned long long>(n);
        } else if (a == "--script") {
            if (!value(o.script)) return fail("--script needs a file");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a .png file");
        } else if (a == "--dump") {
            if (!value(o.dump)) return fail("--dump needs a .json file");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir needs a folder");
        } else {
            return fail("unknown argument \"" + a + "\"");
        }
    }
    if (o.seconds && o.frames) return fail("--seconds and --frames exclude each other");
    if (o.monkey) o.headless = true;  // the monkey never waits for the clock
    return o;
}

}  // namespace app
