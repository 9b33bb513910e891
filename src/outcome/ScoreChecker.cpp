/*
 * Rewrites the text each frame from FinalCostInt, provided both references are set.
 */
#include "outcome/ScoreChecker.h"

#include <string>

#include "engine/ui/Text.h"
#include "stage/BridgeSetup.h"

namespace sw {

void ScoreChecker::Start() { TextScore = GetComponent<Text>(); }

void ScoreChecker::Update() {
    if (Setup && TextScore) TextScore->text = std::to_string(Setup->FinalCostInt);
}

}  // namespace sw
