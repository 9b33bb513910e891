#pragma once
// A two-state toggle: the start control of the test run (StartVehicle) or the stress-colour
// toggle (isColorForce). Check counts the presses; its parity is the state. The start control
// is only on while a test runs. The in-run panel's buttons press it (Call); Space presses the
// start control during a run.

#include <string>

#include "engine/core/Engine.h"
#include "shell/Localization.h"

namespace sw {

class BridgeSetup;
class Text;

class SingleBar : public Component {
  public:
    float Check = 0;      // number of presses
    Ref<GameObject> Bar;  // shown while on
    Ref<BridgeSetup> Setup;
    bool StartVehicle = false;  // the start control the vehicles look up
    bool Active = false;
    bool isColorForce = false;  // the stress-colour toggle
    // The label of its button, which says what a press does now (translated texts).
    Ref<Text> Caption;
    Phrase onText, offText;

    // The toggle's button. Pressing the start control also starts or stops the engine sound.
    void Call();
    // Switches it from code (as writing Active does).
    void Switch(bool on);

    void Start() override;
    void Update() override;

  private:
    bool IsOn() const;
    bool shownActive_ = false;  // Active as the last frame left it
};

}  // namespace sw
