#pragma once
// The one way a bridge is tested on a stage, so that every test of the same bridge is the same
// run: the stage scene is loaded and started with one physics step a frame, the bridge is drawn
// through the player's gestures (one step a frame), the stage is left to settle until it has
// been up a fixed time, then the test run begins and the start control is pressed on given
// steps of it. From there the run may take any frame rate, time scale or fast-forward: all that
// moves bodies runs on the physics step. The headless runner and replays go through it.

#include <functional>
#include <vector>

#include "content/BridgeBuilder.h"
#include "content/StageData.h"

namespace sw {

// What a run needs besides the stage and the bridge.
struct RunInputs {
    double settleSeconds = 4;  // simulated seconds from loading the stage to the test run, at least
    // Steps of the run from which the start control is found switched (on, off, on ...): the
    // press is made between the step before and this one, as a player's press lands.
    std::vector<int> startPresses{6};
    double seconds = 30;  // the run is decided as timed out after this long
};

class StageSession {
  public:
    // `advance` runs one engine frame of the given real seconds.
    explicit StageSession(std::function<void(float)> advance);

    // Registers and loads the stage's scene and lets it start. False when it did not.
    bool Load(const StageData& stage);
    BuildReport Build(const BridgePlan& plan);
    // Lets the stage settle, switches to the test run and has the start control pressed on the
    // inputs' steps; the run watch times the run out after inputs.seconds.
    void StartRun(const RunInputs& inputs);
    // Whether the run has been decided (see RunWatch).
    bool Decided() const;
    // Whether this session's run has begun (the watch follows it).
    bool Running() const;

    // One frame of loading and drawing: one physics step.
    void StepFrame() { advance_(kStepSeconds); }
    static constexpr float kStepSeconds = 0.02f;

  private:
    std::function<void(float)> advance_;
    double loadedAt_ = 0;
    int runsBefore_ = -1;  // the watch's run count before this session's run
};

}  // namespace sw
