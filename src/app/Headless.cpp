// The headless command line: load a stage, build a bridge through the player's gestures,
// optionally test it, and print the result as one JSON line.

#include <iostream>
#include <nlohmann/json.hpp>

#include "app/AppRun.h"
#include "content/StageData.h"
#include "content/StageRun.h"
#include "engine/prefs/PlayerPrefs.h"

namespace sw {

int RunHeadless(const AppOptions& opts) {
    PlayerPrefs::Open(PlayerPrefs::FileIn(opts.dataDir));
    // On every way out: one last try for changes the file did not take, and a log line for any lost.
    struct CloseStore {
        ~CloseStore() { PlayerPrefs::Close(); }
    } closeStore;
    std::string error;
    OnlineSettings online;
    if (!ResolveOnline(opts, online, error)) {
        std::cerr << "spanwright: " << error << "\n";
        return 2;
    }
    // Only a pack named on the command line is opened: the settings file's is the window's.
    const bool fromPack = !opts.stagePack.empty();
    if (opts.stage.empty() && !fromPack) {
        std::cerr << "spanwright: --headless needs a stage: --stage CODE_OR_FILE [--hint | --par | "
                     "--plain-deck | --bridge FILE] [--run]\n";
        return 2;
    }
    auto stage = fromPack ? StageFromPack(online, error) : LoadStage(opts.stage, error);
    if (!stage) {
        std::cerr << "spanwright: " << error << "\n";
        return 2;
    }
    std::optional<BridgePlan> plan;
    if (!ChooseBridge(opts, *stage, plan, error)) {
        std::cerr << "spanwright: " << error << "\n";
        return 2;
    }
    auto report = RunStage(*stage, plan.value_or(BridgePlan{}), opts.run, opts.seconds, 1.0f / opts.frameRate);
    if (!report) {
        std::cerr << "spanwright: stage " << stage->code << " did not start\n";
        return 2;
    }
    nlohmann::json out;
    out["stage"] = report->stage;
    out["beams"] = report->beams;
    out["refused"] = report->refused;
    out["cost"] = report->cost;
    out["stars"] = report->stars;
    out["score"] = report->score;
    out["outcome"] = report->outcome;
    out["sim_seconds"] = report->simSeconds;
    if (opts.run) {
        out["broken"] = report->broken;
        out["vehicles"] = report->vehicles;
        out["max_force"] = report->maxForce;
        out["ship"] = report->ship;
    }
    std::cout << out.dump() << std::endl;
    bool ranAndDidNotPass = opts.run && (report->outcome == "failed" || report->outcome == "timeout");
    return ranAndDidNotPass ? 1 : 0;
}

}  // namespace sw
