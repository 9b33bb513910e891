// The headless command line: load a stage, build a bridge through the player's gestures,
// optionally test it, and print the result as one JSON line.

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/AppRun.h"
#include "content/Replay.h"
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

nlohmann::json RunJson(const StageRunReport& report, bool run) {
    nlohmann::json out;
    out["stage"] = report.stage;
    out["beams"] = report.beams;
    out["refused"] = report.refused;
    out["cost"] = report.cost;
    out["stars"] = report.stars;
    out["score"] = report.score;
    out["outcome"] = report.outcome;
    out["sim_seconds"] = report.simSeconds;
    if (run) {
        out["broken"] = report.broken;
        out["vehicles"] = report.vehicles;
        out["max_force"] = report.maxForce;
        out["ship"] = report.ship;
        out["first_break"] = FirstBreakJson(report.firstBreak);
        // Floored, so a bridge that held never reads as having reached its limit.
        out["peak_share"] = std::floor(static_cast<double>(report.peakShare) * 1000) / 1000;
        out["pose_hash"] = HashText(report.poseHash);
    }
    return out;
}

int ExitCode(const StageRunReport& report) {
    return report.outcome == "failed" || report.outcome == "timeout" ? 1 : 0;
}

// --headless --replay FILE: re-simulates the replay and prints its run, refused (2) when the
// replay was edited or the re-simulation does not end as it records.
int CheckReplay(const AppOptions& opts) {
    std::string error;
    auto replay = LoadReplayFile(opts.replay, error);
    if (!replay) {
        std::cerr << "spanwright: " << error << "\n";
        return 2;
    }
    const std::string where = "replay " + opts.replay.string();
    auto stage = LoadReplayStage(*replay, where, error);
    if (!stage) {
        std::cerr << "spanwright: " << error << "\n";
        return 2;
    }
    StageRunReport report;
    if (!VerifyReplay(*replay, *stage, where, error, &report)) {
        std::cerr << "spanwright: " << error << "\n";
        return 2;
    }
    std::cout << RunJson(report, true).dump() << std::endl;
    return ExitCode(report);
}

}  // namespace

int RunHeadless(const AppOptions& opts) {
    PlayerPrefs::Open(PlayerPrefs::FileIn(opts.dataDir));
    // On every way out: one last try for changes the file did not take, and a log line for any lost.
    struct CloseStore {
        ~CloseStore() { PlayerPrefs::Close(); }
    } closeStore;
    if (!opts.replay.empty()) return CheckReplay(opts);
    if (!opts.replayOut.empty() && !opts.run) {
        std::cerr << "spanwright: --replay-out needs --run\n";
        return 2;
    }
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
    if (fromPack && !opts.replayOut.empty()) {
        // A replay finds its stage again by code or file; a pack's stage is neither.
        std::cerr << "spanwright: --replay-out takes a stage code or stage file, not a stage pack\n";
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
    RunOptions run;
    run.run = opts.run;
    run.inputs.seconds = opts.seconds;
    run.frameSeconds = 1.0f / opts.frameRate;
    run.fastForward = opts.fastForward;
    auto report = RunStage(*stage, plan.value_or(BridgePlan{}), run);
    if (!report) {
        std::cerr << "spanwright: stage " << stage->code << " did not start\n";
        return 2;
    }
    if (!opts.replayOut.empty() &&
        !SaveReplay(opts.replayOut,
                    ReplayOf(*stage, opts.stage, plan.value_or(BridgePlan{}), run.inputs, *report), error)) {
        std::cerr << "spanwright: " << error << "\n";
        return 2;
    }
    std::cout << RunJson(*report, opts.run).dump() << std::endl;
    return opts.run ? ExitCode(*report) : 0;
}

}  // namespace sw
