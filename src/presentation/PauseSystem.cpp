/*
 * Keeps the time scale and the pause menu in step with isPaused, which Escape flips.
 */
#include "presentation/PauseSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "stage/BridgeSetup.h"

namespace sw {

void PauseSystem::Start() {
    if (pauseMenu) pauseMenu->SetActive(isPaused);
}

void PauseSystem::Apply() {
    Time::timeScale = isPaused ? 0.0f : 1.0f;
    if (pauseMenu) pauseMenu->SetActive(isPaused);
}

void PauseSystem::TogglePause() {
    isPaused = !isPaused;
    Apply();
}

void PauseSystem::Update() {
    const bool inRun = !setup || setup->OnOff2;
    if (!inRun) {
        // The toggle also sets the time scale back to 1 and hides the menu; Escape is not read
        // outside a run.
        if (isPaused) TogglePause();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) TogglePause();
}

}  // namespace sw
