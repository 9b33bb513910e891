#include "app/AppRun.h"

#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace sw {

namespace {
void OpenSettings(const AppOptions& opts) {
    PlayerPrefs::Open(PlayerPrefs::FileIn(opts.dataDir));
}
}  // namespace

int RunHeadless(const AppOptions& opts) {
    OpenSettings(opts);
    if (opts.stage.empty()) {
        std::cerr << "spanwright: --headless needs a command, e.g. --stage 1A --bridge FILE --run (see --help)\n";
        return 2;
    }
    std::cerr << "spanwright: stages are not built yet\n";
    return 2;
}

int RunWindow(const AppOptions& opts) {
    OpenSettings(opts);
    Log::SetFile(opts.dataDir / "spanwright.log");
    std::cerr << "spanwright: the game window is not built yet; use --headless\n";
    return 2;
}

}  // namespace sw
