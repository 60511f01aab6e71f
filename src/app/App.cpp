#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/core/Runtime.h"

namespace pelliwick {

static int RunHeadless(const CommandLine& cl) {
    pw::Runtime runtime;
    const double frameTime = 1.0 / 60.0;
    for (long i = 0; (cl.frames < 0 || i < cl.frames) && !runtime.quitRequested(); ++i) runtime.Frame(frameTime);
    runtime.Quit();
    return 0;
}

int RunApp(int argc, char** argv) {
    CommandLine cl;
    if (!cl.Parse(argc, argv)) {
        std::fprintf(stderr, "%s\nTry 'pelliwick --help'.\n", cl.error.c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::HelpText().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("pelliwick %s\n", PW_VERSION);
        return 0;
    }
    if (!cl.dataDir.empty()) pw::Paths::SetDataDir(cl.dataDir);
    if (!cl.configDir.empty()) pw::Paths::SetConfigDir(cl.configDir);
    pw::Log::SetFile(pw::Paths::StateDir() / "pelliwick.log");
    if (cl.seedGiven) pw::Random::Seed(cl.seed);
    if (cl.headless) return RunHeadless(cl);
    std::fprintf(stderr, "pelliwick: this build has no window yet; use --headless\n");
    return 1;
}

}  // namespace pelliwick
