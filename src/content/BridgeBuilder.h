#pragma once
// Builds a bridge plan on the loaded stage through the player's own gestures: the material is
// selected with the controller's selection operation, then a press on the start point, a drag
// and a release on the end point, one beam after another. Nodes to unlock are tapped with the
// lock tool. `frame` advances the game by one frame.

#include <functional>
#include <string>

#include "content/StageData.h"

namespace sw {

class BridgeSetup;

struct BuildReport {
    int attempted = 0;
    int placed = 0;   // beams standing when the plan is done
    int refused = 0;  // beams the editor removed again at release or would not start
};

BuildReport BuildBridge(const BridgePlan& plan, const std::function<void()>& frame);

// Selects a plan's material ("road", "steel1", ...) the way the material panel does. False when
// the stage does not offer it (or the name is unknown): the selection is then unchanged, and a
// beam of that material is refused without a gesture.
bool SelectMaterial(BridgeSetup* setup, const std::string& material);

}  // namespace sw
