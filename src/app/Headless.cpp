// The headless command line: load a stage, build a bridge through the player's gestures,
// optionally test it, and print the result as one JSON line.

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/AppRun.h"
#include "content/StageData.h"
#include "content/StageRun.h"
#include "engine/prefs/PlayerPrefs.h"

namespace sw {

namespace {

double Hundredths(double v) {
    return std::round(v * 100) / 100 + 0.0;  // + 0.0: no "-0.0"
}

nlohmann::json FirstBreakJson(const std::optional<FirstBreakReport>& b) {
    if (!b) return nullptr;
    return {{"material", b->material},
            {"from", {Hundredths(b->from.x), Hundredths(b->from.y)}},
            {"to", {Hundredths(b->to.x), Hundredths(b->to.y)}},
            {"time", Hundredths(b->time)},
            {"force", std::round(b->force)},
            {"limit", std::round(b->limit)}};
}

}  // namespace

int RunHeadless(const AppOptions& opts) {
    PlayerPrefs::Open(PlayerPrefs::FileIn(opts.dataDir));
    // On every way out: one last try for changes the file did not take, and a log line for any lost.
    struct CloseStore {
        ~CloseStore() { PlayerPrefs::Close(); }
    } closeStore;
    if (opts.stage.empty()) {
        std::cerr << "spanwright: --headless needs a stage: --stage CODE_OR_FILE [--hint | --par | "
                     "--plain-deck | --bridge FILE] [--run]\n";
        return 2;
    }
    std::string error;
    auto stage = LoadStage(opts.stage, error);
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
        out["first_break"] = FirstBreakJson(report->firstBreak);
        // Floored, so a bridge that held never reads as having reached its limit.
        out["peak_share"] = std::floor(static_cast<double>(report->peakShare) * 1000) / 1000;
        out["pose_hash"] = HashText(report->poseHash);
    }
    std::cout << out.dump() << std::endl;
    bool ranAndDidNotPass = opts.run && (report->outcome == "failed" || report->outcome == "timeout");
    return ranAndDidNotPass ? 1 : 0;
}

}  // namespace sw
