// The playhouse command line. End-to-end checks depend on it: extend, don't break.
//
//   playhouse [--scene NAME|INDEX] [--headless] [--size WxH] [--fixed-dt S]
//             [--seconds S | --frames N] [--script FILE] [--seed N]
//             [--screenshot FILE.png] [--dump FILE.json] [--data-dir DIR] [--offline] [--validate]
//             [--monkey [--monkey-out FILE]] [--renderer auto|accelerated|software]
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What the program accepts. The software renderer draws any size within these
// (a surface of at most kMaxPixels, about 67 MB); the window itself may be made
// smaller or larger afterwards (the room is then letterboxed or laid out anew).
constexpr long long kMinSide = 16, kMaxSide = 8192, kMaxPixels = 4096LL * 4096;
constexpr double kMinFixedDt = 1e-4;    // 0.1 ms: --seconds 1000000 is then 10^10 frames
constexpr double kMaxSeconds = 1e6;     // about eleven days of play
constexpr long long kMaxFrames = 10000000000LL;
constexpr size_t kMaxSceneName = 200;   // a file name, with ".json", stays within 255 bytes

struct Options {
    std::string scene;  // name, build index or a scene file (*.json); empty: the first scene of the build
    bool headless = false;
    int width = 1920, height = 1080;  // headless; a window without --size fits the display
    bool sizeGiven = false;           // --size was on the command line
    std::optional<double> fixedDt;  // headless default 1/60
    std::optional<double> seconds;
    std::optional<long long> frames;
    std::string script;
    unsigned long long seed = 1;
    std::string screenshot;
    std::string dump;
    std::string dataDir;
    bool offline = false;
    bool validate = false;
    bool monkey = false;     // seeded random input with invariant checks (headless)
    std::string monkeyOut;   // replay script written on a violation; default monkey-seed<N>.txt
    // The window's renderer (RendererChoice): "auto", "accelerated" or "software";
    // empty: the stored setting "renderer", else auto. Headless runs always draw in software.
    std::string renderer;
    bool help = false;
};

// Parses argv; on error returns nullopt and sets *error to a message naming the argument.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string* error);
std::string Usage();

// The command that replays a monkey run's input script: every flag that changes
// the run (scene, seed, size, frame time, offline, data folder) as the run had it.
std::string ReplayCommand(const Options& o, const std::string& script);

}  // namespace app
