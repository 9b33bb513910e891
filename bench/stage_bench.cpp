// Speed of the headless sessions: each map-1 stage with its hint bridge drawn, then tested to
// the first outcome, and the test stages of the moving parts (cables, rams, the ship, the
// train). For each it prints the test run's simulated seconds per wall second (the simulation's
// own speed) and the same over the whole session (reading the stage file, loading, drawing and
// the run). For a test stage it also runs the hint with every cable and ram drawn as steel
// instead and prints how much slower a simulated second is with the moving parts ("x steel").
// The last two lines are the slowest of each:
//   stage realtime=<slowest test run>
//   whole realtime=<slowest whole session>
//
// Arguments: stage codes or files to run instead of all, and "-n N" to run each N times and
// keep its fastest (the least disturbed by anything else on the machine).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/StageData.h"
#include "content/StageRun.h"

namespace {

struct Timed {
    sw::StageRunReport report;
    double wall = 1e30;      // the whole session, fastest of the repeats
    double runWall = 1e30;   // the test run alone, fastest of the repeats
    double realtime = 0;     // simulated seconds per wall second of the run
    double wholeRealtime = 0;
};

bool Time(const std::string& code, bool asSteel, int repeat, Timed& out) {
    for (int r = 0; r < repeat; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        std::string error;
        auto stage = sw::LoadStage(code, error);
        if (!stage) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        sw::BridgePlan plan = stage->hintBridge;
        if (asSteel)
            for (auto& b : plan.beams)
                if (b.material == "cable" || b.material == "hydraulic" || b.material == "reversed-hydraulic")
                    b.material = "steel1";
        auto report = sw::RunStage(*stage, plan, true, 30);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!report) return false;
        out.report = *report;
        out.wall = std::min(out.wall, wall);
        out.runWall = std::min(out.runWall, report->runWallSeconds);
    }
    out.realtime = out.report.simSeconds / std::max(out.runWall, 1e-9);
    out.wholeRealtime = out.report.simSeconds / std::max(out.wall, 1e-9);
    return true;
}

bool HasMovingParts(const std::string& code) {
    std::string error;
    auto stage = sw::LoadStage(code, error);
    if (!stage) return false;
    for (const auto& b : stage->hintBridge.beams)
        if (b.material == "cable" || b.material == "hydraulic" || b.material == "reversed-hydraulic") return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> stages;
    int repeat = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-n" && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
        else
            stages.push_back(a);
    }
    if (stages.empty()) {
        stages = {"1A", "1B", "1C", "1D", "1E", "1F", "1G", "1H"};
        const std::filesystem::path tests = std::filesystem::path(SPANWRIGHT_SOURCE_DIR) / "tests" / "data" / "stages";
        for (const char* name : {"cable-stayed", "drawbridge", "split-point", "train"})
            stages.push_back((tests / (std::string(name) + ".json")).string());
    }

    double slowestRun = 1e30, slowestWhole = 1e30;
    std::string slowestRunStage, slowestWholeStage;
    for (const std::string& code : stages) {
        Timed hint;
        if (!Time(code, false, repeat, hint)) return 2;
        const std::string label = std::filesystem::path(code).stem().string();
        std::printf("%s: %s after %.2f simulated s; run %.3f s wall (%.1fx real time), whole session %.3f s (%.1fx)",
                    label.c_str(), hint.report.outcome.c_str(), hint.report.simSeconds, hint.runWall, hint.realtime,
                    hint.wall, hint.wholeRealtime);
        if (HasMovingParts(code)) {
            Timed asSteel;
            if (!Time(code, true, repeat, asSteel)) return 2;
            std::printf("; with steel in their place %.1fx real time: %.2fx steel", asSteel.realtime,
                        asSteel.realtime / hint.realtime);
        }
        std::printf("\n");
        if (hint.realtime < slowestRun) {
            slowestRun = hint.realtime;
            slowestRunStage = label;
        }
        if (hint.wholeRealtime < slowestWhole) {
            slowestWhole = hint.wholeRealtime;
            slowestWholeStage = label;
        }
    }
    std::printf("slowest: %s (test run), %s (whole session)\n", slowestRunStage.c_str(), slowestWholeStage.c_str());
    std::printf("stage realtime=%.1f\n", slowestRun);
    std::printf("whole realtime=%.1f\n", slowestWhole);
    return 0;
}
