#pragma once
// "Watch again" after a test run in the window: when a run is decided, its replay is made from
// the stage, the bridge as the run began with it and the run's inputs (when the stage came up,
// the steps of the start presses). Its buttons (on the result panels and the "Last test" report)
// open the replay player on it; closing the player opens the stage again with the player's
// bridge drawn as it was. A run is the same run from these inputs, so the player sees their own
// run; should it end otherwise, the player says so (ReplayPlayer::ofLiveRun).

#include <optional>
#include <vector>

#include "content/Replay.h"
#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class WatchAgain : public Component {
  public:
    Ref<BridgeSetup> setup;
    std::vector<Ref<GameObject>> buttons;  // shown while there is a run of this stage to watch

    // The replay of the last run decided in the window (of any stage), if any.
    static const std::optional<Replay>& Last();
    // Whether Last() is a run of the stage now loaded.
    static bool Available();
    // Plays Last() in the replay player, after this frame.
    static void Open();

    void Update() override;

  private:
    int runsSeen_ = -1;
};

// The replay of the run the watch has just decided on the loaded stage (nullopt without one).
std::optional<Replay> ReplayOfLiveRun();

}  // namespace sw
