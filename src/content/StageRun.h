#pragma once
// One headless session on a stage: load it, build a bridge plan through the player's gestures,
// optionally test it (start control on) until the first outcome or the time is up, and report.
// The command line's --headless runs and the stage benchmark both use it.

#include <map>
#include <optional>
#include <string>

#include "content/StageData.h"

namespace sw {

struct StageRunReport {
    std::string stage;
    int beams = 0;
    int refused = 0;
    int cost = 0;
    int stars = 0;
    int score = 0;
    // passed, failed, timeout, no-vehicles, not-run. A ship stopped by the bridge while the
    // vehicles wait for it fails the run: nothing can pass any more.
    std::string outcome = "not-run";
    double simSeconds = 0;
    int broken = 0;
    int vehicles = 0;
    std::map<std::string, float> maxForce;  // per material: road, steel1, steel2, cable, hydraulic, ...
    std::string ship = "none";              // the ship's course in the run: none, sailing, passed, blocked
    double runWallSeconds = 0;  // wall time of the test run alone (not loading or drawing)
};

// Needs no engine to exist (it makes its own). nullopt when the stage does not start.
// `frameSeconds` is the real time of one frame (the physics keeps its own fixed step inside);
// 0 means one physics step a frame. `timeScale` is the slow motion of the test run.
std::optional<StageRunReport> RunStage(const StageData& stage, const BridgePlan& plan, bool run,
                                       float seconds, float frameSeconds = 0, float timeScale = 1);

}  // namespace sw
