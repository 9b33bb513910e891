// Stage set-up time against the size of the grid: the first stage's file with its grid widened
// to each half-width (nodes from -n to n both ways), once with its own build areas (the grid
// keeps only the points inside them) and once with one build area over the whole grid (every
// node kept). For each: the scene's set-up (loading and the first frame, in which the grid is
// laid out and every node starts), the nine frames after it (the nodes' physics while they are
// still awake) and a frame a second later.
//
// The last line reads: setup largest=<seconds of the set-up of the largest grid, all nodes kept>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/GameRuntime.h"
#include "content/StageData.h"
#include "content/StageScene.h"
#include "engine/core/Engine.h"
#include "engine/scenes/SceneManager.h"
#include "stage/SnapControl.h"

namespace {

double Since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

struct Timing {
    size_t nodes = 0;
    double setup = 0, nextNine = 0, later = 0;
};

Timing Measure(sw::StageData d) {
    sw::Engine engine;
    sw::AddGameSystems(engine, true);
    const float dt = sw::Time::fixedDeltaTime;
    sw::RegisterStageScene(d);
    auto t0 = std::chrono::steady_clock::now();
    sw::SceneManager::LoadScene(d.code);
    engine.Frame(dt);
    Timing t;
    t.setup = Since(t0);
    t.nodes = sw::FindObjectsOfType<sw::SnapControl>(true).size();
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 9; ++i) engine.Frame(dt);
    t.nextNine = Since(t0);
    for (int i = 0; i < 50; ++i) engine.Frame(dt);
    t0 = std::chrono::steady_clock::now();
    engine.Frame(dt);
    t.later = Since(t0);
    return t;
}

}  // namespace

// With arguments "N all" (or "N areas") it measures that one case only, for a profiler.
int main(int argc, char** argv) {
    std::string error;
    auto stage = sw::LoadStage("1A", error);
    if (!stage) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    double largest = 0;
    int only = argc > 1 ? std::atoi(argv[1]) : 0;
    bool onlyWhole = argc > 2 && std::string(argv[2]) == "all";
    for (bool whole : {false, true})
        for (int n : {10, 20, 30, 40, 60}) {
            if (only && (n != only || whole != onlyWhole)) continue;
            sw::StageData d = *stage;
            d.gridWidth = d.gridHeight = n;
            if (whole) d.buildAreas = {{{-float(n), -float(n)}, {float(n), float(n)}}};
            Timing t = Measure(d);
            std::printf(
                "grid %2d x %-2d %-16s %6zu nodes: set-up %.3f s, next 9 frames %.3f s, a frame 1 s later "
                "%.4f s\n",
                n, n, whole ? "(all kept)" : "(its build areas)", t.nodes, t.setup, t.nextNine, t.later);
            if (whole && n == 60) largest = t.setup;
        }
    std::printf("setup largest=%.3f\n", largest);
    return 0;
}
