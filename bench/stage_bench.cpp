// Speed of the headless sessions: each map-1 stage with its hint bridge drawn, then tested to
// the first outcome. For each it prints the test run's simulated seconds per wall second (the
// simulation's own speed) and the same over the whole session (reading the stage file, loading,
// drawing and the run). The last two lines are the slowest of each:
//   stage realtime=<slowest test run>
//   whole realtime=<slowest whole session>
//
// Arguments: stage codes to run instead of all eight, and "-n N" to run each N times and keep
// its fastest (the least disturbed by anything else on the machine).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/StageData.h"
#include "content/StageRun.h"

int main(int argc, char** argv) {
    std::vector<std::string> codes;
    int repeat = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-n" && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
        else
            codes.push_back(a);
    }
    if (codes.empty()) codes = {"1A", "1B", "1C", "1D", "1E", "1F", "1G", "1H"};

    double slowestRun = 1e30, slowestWhole = 1e30;
    std::string slowestRunStage, slowestWholeStage;
    for (const std::string& code : codes) {
        double bestRun = 1e30, bestWhole = 1e30, sim = 0;
        std::string outcome;
        for (int r = 0; r < repeat; ++r) {
            auto t0 = std::chrono::steady_clock::now();
            std::string error;
            auto stage = sw::LoadStage(code, error);
            if (!stage) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 2;
            }
            auto report = sw::RunStage(*stage, stage->hintBridge, true, 30);
            double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (!report) return 2;
            bestRun = std::min(bestRun, report->runWallSeconds);
            bestWhole = std::min(bestWhole, wall);
            sim = report->simSeconds;
            outcome = report->outcome;
        }
        double run = sim / bestRun, whole = sim / bestWhole;
        std::printf("%s: %s after %.2f simulated s; run %.3f s wall (%.1fx real time), whole session %.3f s (%.1fx)\n",
                    code.c_str(), outcome.c_str(), sim, bestRun, run, bestWhole, whole);
        if (run < slowestRun) {
            slowestRun = run;
            slowestRunStage = code;
        }
        if (whole < slowestWhole) {
            slowestWhole = whole;
            slowestWholeStage = code;
        }
    }
    std::printf("slowest: %s (test run), %s (whole session)\n", slowestRunStage.c_str(), slowestWholeStage.c_str());
    std::printf("stage realtime=%.1f\n", slowestRun);
    std::printf("whole realtime=%.1f\n", slowestWhole);
    return 0;
}
