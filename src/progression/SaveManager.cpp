/*
 * Runs the rating counter and then the star save, skipping whichever reference is unset.
 */
#include "progression/SaveManager.h"

#include "progression/GameControl.h"
#include "progression/ScoreManager.h"

namespace sw {

void SaveManager::SaveNext() {
    if (countscript) countscript->CountadsRate();
    if (scorescript) scorescript->SaveStar();
}

}  // namespace sw
