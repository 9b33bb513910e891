/*
 * Lights stars cumulatively: a count of 2 shows Star1 and Star2 and hides Star3.
 */
#include "progression/ScoreIconManager.h"

#include "engine/core/Hierarchy.h"

namespace sw {

void ScoreIconManager::UpdataScore() {
    if (ScoreIcon < 0 || ScoreIcon > 3) return;
    ShowObject(Star1, ScoreIcon >= 1);
    ShowObject(Star2, ScoreIcon >= 2);
    ShowObject(Star3, ScoreIcon >= 3);
}

}  // namespace sw
