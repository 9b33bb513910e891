#pragma once
// Follows each test run step by step and settles it on the physics step where it is decided:
// the first outcome of the traffic, a ship the bridge stopped, or the run's time limit. At that
// step it keeps what the run came to: the outcome, the first break and the peak load over limit
// (from the stage's Force_Monitor) and a digest of every body's pose. Being taken on a step, not
// a frame, the record is the same at any frame rate, time scale or fast-forward.
//
// It also notes on which steps of the run the start control went on or off: those presses are
// what a replay of the run needs besides the bridge.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "simulation/Force_Monitor.h"

namespace sw {

struct RunRecord {
    int steps = 0;                    // physics steps from the start of the run to its decision
    std::string outcome = "timeout";  // passed, failed, timeout, no-vehicles
    double simSeconds = 0;            // into the run when it was decided (the outcome's own time)
    int broken = 0;                   // joints broken by then
    std::string ship = "none";        // none, sailing, passed, blocked
    uint64_t poseHash = 0;            // Physics::PoseDigest at the deciding step
    float peakShare = 0;              // highest load over limit of any beam by then
    Force_Monitor::BreakRecord firstBreak;
};

class RunWatch : public EngineSystem {
  public:
    // A run that lasts this long is decided as timed out (0: it only ends with an outcome).
    double limitSeconds = 0;
    // Steps of the next run on which the start control is to be found switched, as
    // StartPresses() records them: each switch is made at the end of the step before, where a
    // player's press between two steps lands. Kept until that run ends.
    std::vector<int> pressPlan;

    void OnFixedStep(float dt) override;

    bool InRun() const { return inRun_; }
    // Steps of the current (or last) run so far.
    int Steps() const { return steps_; }
    bool Decided() const { return decided_; }
    // What the run came to; meaningful once Decided().
    const RunRecord& Record() const { return record_; }
    // The steps of the run on which the start control was found switched (on, off, on ...).
    const std::vector<int>& StartPresses() const { return presses_; }
    double RunStart() const { return begin_; }
    // When the loaded stage came up (simulated time): a run's settle time counts from here.
    double StageSince() const { return stageSince_; }
    // Runs begun since the watch was made (each run's first step counts it).
    int Runs() const { return runs_; }

    static RunWatch* Current();

  private:
    void Decide(bool shipStuck);

    bool inRun_ = false;
    bool decided_ = false;
    bool startOn_ = false;
    int steps_ = 0;
    int runs_ = 0;
    int vehicles_ = 0;
    int breaksBefore_ = 0;
    double begin_ = 0;
    double stageSince_ = 0;
    const void* stage_ = nullptr;  // compared only, never followed
    RunRecord record_;
    std::vector<int> presses_;
};

}  // namespace sw
