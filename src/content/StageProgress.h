#pragma once
// The progression's parts of a stage scene: the stage loader and rating counter on
// "MapSceneManager", the loading screen (child 8 of "D_CanvasDisp") and the cover shown while a
// stage opened from the menu or by Next comes up, the finish panel's navigation, its
// achievements and leaderboard buttons, the map browser of all sixteen maps (child 7), and the
// keeper of the player's own bridge. Run it while the stage scene is being built, after its
// interface and traffic.

#include "content/StageData.h"

namespace sw {

class BridgeSetup;

// `setup` is the stage controller of the scene being built.
void BuildStageProgress(const StageData& data, BridgeSetup* setup);

}  // namespace sw
