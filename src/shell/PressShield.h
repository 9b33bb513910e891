#pragma once
// On the dialogs and their buttons: a press that lands on one never reaches the stage behind
// (no beam starts under a dialog), without the camera locks of the building panel's buttons.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class PressShield : public Component {
  public:
    Ref<BridgeSetup> Setup;
    bool pressed = false;

    void Start() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;
};

}  // namespace sw
