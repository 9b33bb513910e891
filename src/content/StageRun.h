#pragma once
// One headless session on a stage: load it, build a bridge plan through the player's gestures,
// optionally test it (start control on) until the first outcome or the time is up, and report.
// The command line's --headless runs, replays and the stage benchmark use it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "content/StageData.h"
#include "content/StageSession.h"

namespace sw {

// The first joint of a run that broke: on which beam, when, by what force over what limit.
struct FirstBreakReport {
    std::string material;  // as bridge files name it
    Vec2 from, to;         // the beam's ends where it was drawn
    double time = 0;       // seconds into the run
    float force = 0;       // N
    float limit = 0;       // N
};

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
    std::optional<FirstBreakReport> firstBreak;
    float peakShare = 0;        // the highest load over limit of any beam (1 at a joint's limit)
    uint64_t poseHash = 0;      // every body's pose where the run was decided (Physics::PoseDigest)
    int runSteps = 0;           // physics steps of the run up to its decision
    double runWallSeconds = 0;  // wall time of the test run alone (not loading or drawing)
};

struct RunRecord;
// Copies what a run came to (outcome, time, steps, breaks, peak load, pose) into the report.
void TakeRunResult(StageRunReport& report, const RunRecord& run);

struct RunOptions {
    bool run = false;
    RunInputs inputs;
    // The real time of one frame of the run (the physics keeps its own fixed step inside);
    // 0 means one physics step a frame.
    float frameSeconds = 0;
    float timeScale = 1;  // slow motion of the test run
    int fastForward = 1;  // fast-forward of the test run (more steps a frame)
};

// Needs no engine to exist (it makes its own). nullopt when the stage does not start.
std::optional<StageRunReport> RunStage(const StageData& stage, const BridgePlan& plan,
                                       const RunOptions& options);
// The same with the usual inputs: a run of at most `seconds`, the traffic started after 5 steps.
std::optional<StageRunReport> RunStage(const StageData& stage, const BridgePlan& plan, bool run,
                                       float seconds, float frameSeconds = 0, float timeScale = 1);

// A report's figures as a string of hexadecimal digits (pose hashes in files and JSON).
std::string HashText(uint64_t hash);

}  // namespace sw
