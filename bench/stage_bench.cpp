// Speed of the headless test runs: each map-1 stage with its hint bridge drawn, then tested to
// the first outcome. For each it prints the test run's simulated seconds per wall second (the
// simulation's own speed) and the same over the whole session (loading and drawing included);
// the last line is the slowest test run: "stage realtime=<n>".

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "content/StageData.h"
#include "content/StageRun.h"

int main() {
    double slowest = 1e30;
    std::string slowestStage;
    for (const char* code : {"1A", "1B", "1C", "1D", "1E", "1F", "1G", "1H"}) {
        std::string error;
        auto stage = sw::LoadStage(code, error);
        if (!stage) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        auto t0 = std::chrono::steady_clock::now();
        auto report = sw::RunStage(*stage, stage->hintBridge, true, 30);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!report) return 2;
        double realtime = report->simSeconds / report->runWallSeconds;
        std::printf("%s: %s after %.2f simulated s; run %.3f s wall (%.1fx real time), whole session %.3f s\n", code,
                    report->outcome.c_str(), report->simSeconds, report->runWallSeconds, realtime, wall);
        if (realtime < slowest) {
            slowest = realtime;
            slowestStage = code;
        }
    }
    std::printf("slowest: %s\n", slowestStage.c_str());
    std::printf("stage realtime=%.1f\n", slowest);
    return 0;
}
