#pragma once
// Keyboard shortcuts of the building screen: 1-6 pick road, steel 1, steel 2, cable, ram and
// reversed ram, L the lock tool (through the controller's own selection operations), Ctrl+Z
// takes back the last beam, C switches the stress colouring (through the stage's stress-colour
// toggle when it has one), F in a run shows or hides the beams' force read-outs. Materials the
// stage does not offer are not selectable. The caption shows the current choice.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class Text;

class EditorKeys : public Component {
  public:
    Ref<BridgeSetup> Setup;
    Ref<Text> Caption;

    void Start() override;
    void Update() override;

    // The name of the current selection, as the caption shows it.
    std::string Selected() const;

  private:
    bool forcesShown_ = false;  // the return to building hides the read-outs again
};

}  // namespace sw
