// Speed of the headless test runs: each map-1 stage with its hint bridge drawn, then tested to
// the first outcome, and the test stages of the moving parts (cables, rams, the ship, the
// train). For each it prints the test run's simulated seconds per wall second (the simulation's
// own speed) and the same over the whole session (loading and drawing included). For a test
// stage it also runs the hint with every cable and ram drawn as steel instead and prints how
// much slower a simulated second is with the moving parts ("x steel"). The last line is the
// slowest test run: "stage realtime=<n>".

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/StageData.h"
#include "content/StageRun.h"

namespace {

struct Timed {
    sw::StageRunReport report;
    double wall = 0;
    double realtime = 0;  // simulated seconds per wall second of the run
};

bool Time(const sw::StageData& stage, const sw::BridgePlan& plan, Timed& out) {
    auto t0 = std::chrono::steady_clock::now();
    auto report = sw::RunStage(stage, plan, true, 30);
    out.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!report) return false;
    out.report = *report;
    out.realtime = report->simSeconds / std::max(report->runWallSeconds, 1e-9);
    return true;
}

// The same bridge with steel members where it has cables and rams.
sw::BridgePlan AsSteel(sw::BridgePlan plan) {
    for (auto& b : plan.beams)
        if (b.material == "cable" || b.material == "hydraulic" || b.material == "reversed-hydraulic")
            b.material = "steel1";
    return plan;
}

}  // namespace

int main() {
    double slowest = 1e30;
    std::string slowestStage;
    std::vector<std::string> stages = {"1A", "1B", "1C", "1D", "1E", "1F", "1G", "1H"};
    const std::filesystem::path tests =
        std::filesystem::path(SPANWRIGHT_SOURCE_DIR) / "tests" / "data" / "stages";
    for (const char* name : {"cable-stayed", "drawbridge", "split-point", "train"})
        stages.push_back((tests / (std::string(name) + ".json")).string());
    for (const std::string& code : stages) {
        std::string error;
        auto stage = sw::LoadStage(code, error);
        if (!stage) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        Timed hint;
        if (!Time(*stage, stage->hintBridge, hint)) return 2;
        const std::string label = std::filesystem::path(code).stem().string();
        std::printf("%s: %s after %.2f simulated s; run %.3f s wall (%.1fx real time), whole session %.3f s",
                    label.c_str(), hint.report.outcome.c_str(), hint.report.simSeconds,
                    hint.report.runWallSeconds, hint.realtime, hint.wall);
        sw::BridgePlan steel = AsSteel(stage->hintBridge);
        bool moving = false;
        for (size_t i = 0; i < steel.beams.size(); ++i)
            moving = moving || steel.beams[i].material != stage->hintBridge.beams[i].material;
        if (moving) {
            Timed asSteel;
            if (!Time(*stage, steel, asSteel)) return 2;
            std::printf("; with steel in their place %.1fx real time: %.2fx steel", asSteel.realtime,
                        asSteel.realtime / hint.realtime);
        }
        std::printf("\n");
        if (hint.realtime < slowest) {
            slowest = hint.realtime;
            slowestStage = label;
        }
    }
    std::printf("slowest: %s\n", slowestStage.c_str());
    std::printf("stage realtime=%.1f\n", slowest);
    return 0;
}
