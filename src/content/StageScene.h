#pragma once
// Builds a stage scene from its stage file: the controller and its settings, camera, terrain,
// anchors, snap grid, build areas, the stage's fixed objects (ship, audio, interface) and the
// traffic. Run it while the scene is being built (SceneManager), or inside a ConstructionScope.

#include <string>

#include "content/StageData.h"

namespace sw {

class BridgeSetup;

void BuildStageScene(const StageData& data);

// Registers a scene named by the stage code that builds this stage.
void RegisterStageScene(const StageData& data);

// The stage controller of the loaded stage (nullptr when none).
BridgeSetup* CurrentStage();
// The stage data the last stage scene was built from (nullptr before the first).
const StageData* LastBuiltStage();

}  // namespace sw
