// playhouse: the game in a window, or headless for tests and bug reports.
// See CommandLine.h for the arguments and README.md for the input scripts.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseCommandLine(args, &error);
    if (!options) {
        std::fprintf(stderr, "playhouse: %s\n%s", error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    return app::Run(*options);
}
