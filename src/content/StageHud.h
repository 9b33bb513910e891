#pragma once
// The stage's interface: the cost read-out and cost bar with its star bands, the star display,
// the cost warning, the result score and the named panels the rest of the stage looks up.

#include "content/StageData.h"

namespace sw {

class BridgeSetup;

void BuildStageHud(const StageData& data, BridgeSetup* setup);

}  // namespace sw
