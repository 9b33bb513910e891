#pragma once
// What both fuzz targets do with an input the loader accepts: the program's own headless
// session on it (scene built, bridge drawn by gestures, a short test run), kept brief so the
// fuzzer tries many inputs. The crashes found so far were all in the physics.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "content/StageData.h"
#include "content/StageRun.h"
#include "engine/core/Log.h"

namespace sw::fuzz {

// Half a simulated second reaches the first contacts of vehicles, deck and terrain.
constexpr float kRunSeconds = 0.5f;
// Drawing costs five frames a beam; the loader's own limits are what the fuzzer checks there.
constexpr size_t kMaxBeamsDrawn = 12;
// Set-up time grows with the grid's area: speed is bench/stage_bench's concern, crashes are ours.
constexpr int kMaxGrid = 10;

// How many inputs were tried and how many the loader accepted (and so were run), printed when
// the fuzzer exits: the figure that says whether the physics was reached at all.
struct Tally {
    long tried = 0, run = 0;
    static Tally& Get() {
        static Tally t;
        return t;
    }
};

inline void Start(const char* target) {
    // The log keeps lines in memory for tests to read; a long fuzz run must not grow it.
    Log::SetMemoryLimit(200);
    static const char* name = target;
    std::atexit([] {
        std::fprintf(stderr, "%s: %ld inputs, %ld accepted by the loader and run\n", name, Tally::Get().tried,
                     Tally::Get().run);
    });
}

inline void RunBriefly(StageData stage, BridgePlan plan) {
    ++Tally::Get().run;
    stage.gridWidth = std::min(stage.gridWidth, kMaxGrid);
    stage.gridHeight = std::min(stage.gridHeight, kMaxGrid);
    if (plan.beams.size() > kMaxBeamsDrawn) plan.beams.resize(kMaxBeamsDrawn);
    if (plan.unlock.size() > kMaxBeamsDrawn) plan.unlock.resize(kMaxBeamsDrawn);
    RunStage(stage, plan, true, kRunSeconds);
}

}  // namespace sw::fuzz
