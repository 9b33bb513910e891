#pragma once
// On the building panel's buttons: while one is held, the camera neither pans nor zooms and a
// press creates no beam, so a press that starts on a button and ends over a snap point draws
// nothing.

#include "engine/core/Engine.h"

namespace sw {

class PerspectivePan;
class BridgeSetup;

class ButtonTouch : public Component {
  public:
    Ref<PerspectivePan> ScriptZoom;
    Ref<BridgeSetup> Setup;
    bool buttonPressed = false;

    void Start() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    // A button hidden while held lets go, or drawing would stay blocked.
    void OnDisable() override;

  private:
    void Release();
};

}  // namespace sw
