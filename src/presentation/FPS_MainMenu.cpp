/*
 * Sets the menu's pace once, in Start: 60 / 2 gives 30 drawn frames a second.
 */
#include "presentation/FPS_MainMenu.h"

#include "engine/core/FramePacing.h"

namespace sw {

void FPS_MainMenu::Start() {
    FramePacing::vSyncCount = 0;
    FramePacing::targetFrameRate = 60;
    renderInterval = 2;
    FramePacing::renderFrameInterval = renderInterval;
}

}  // namespace sw
