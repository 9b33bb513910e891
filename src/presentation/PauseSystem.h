#pragma once
// The pause key: Escape freezes the simulation time and shows the pause menu, Escape again
// lets it run on at normal speed.
//
// In a stage, Escape belongs to the building bar's pause panel while the player builds (there
// is no simulation running to freeze); this key acts in the test run only, given `setup`. A
// run left while paused runs on again, so the way back to building is not frozen.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class PauseSystem : public Component {
  public:
    Ref<GameObject> pauseMenu;
    bool isPaused = false;
    // The stage controller when the key is for the test run only; none: always.
    Ref<BridgeSetup> setup;

    bool GetIsPaused() const { return isPaused; }
    void TogglePause();

    void Start() override;
    void Update() override;

  private:
    void Apply();
};

}  // namespace sw
