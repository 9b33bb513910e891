// Speed of a whole headless test run: each map-1 stage with its hint bridge, from loading the
// stage through drawing the bridge to the first outcome of the test run. Prints, for each, the
// simulated seconds of the test run per wall second of the whole session, and as its last line
// the slowest: "stage realtime=<n>".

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
        double realtime = report->simSeconds / wall;
        std::printf("%s: %s after %.2f simulated s in %.3f s wall (%.1fx real time)\n", code, report->outcome.c_str(),
                    report->simSeconds, wall, realtime);
        if (realtime < slowest) {
            slowest = realtime;
            slowestStage = code;
        }
    }
    std::printf("slowest: %s\n", slowestStage.c_str());
    std::printf("stage realtime=%.1f\n", slowest);
    return 0;
}
