#pragma once
// The hint scene of a stage: the stage's own bridge (its "hint" plan) made of hint pieces
// (Templates::HintBeam, HintNode) under the scene's HintPrefabs holder, which stays inactive:
// nothing of it runs until the stage's hint mover brings the pieces in, stripped.

#include "content/StageData.h"

namespace sw {

void BuildHintScene(const StageData& data);

// Registers the stage's hint scene under HintSceneName(code); false for a stage without a hint.
bool RegisterHintScene(const StageData& data);

}  // namespace sw
