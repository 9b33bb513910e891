#pragma once

namespace sw {

// The stage's phase: building, or the physics test run.
enum class eLevelStage : int { SetupStage = 0, PlayStage = 1 };

}  // namespace sw
