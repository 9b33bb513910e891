#pragma once
// The deletion tools of the building panel. DeleteBeamButton switches delete mode (a press on a
// beam then removes it); DestroyBeam removes every beam at once when its object is destroyed (the
// clear-all control, after the player has confirmed), and drawing is allowed again. Every beam
// goes through its Destroyer, so its ends are counted off and its price comes back; its creation
// command stays in the undo history, which passes over it.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class Button;

class DeleteBeamButton : public Component {
  public:
    Ref<BridgeSetup> BSetup;

    void OnDelete();
    void OffDelete();
    bool IsOn() const;

    void Start() override;
};

class DestroyBeam : public Component {
  public:
    Ref<BridgeSetup> setup;
    Ref<Button> button;

    // What destroying the object does, for a control to call directly. Returns the beams removed.
    static int ClearAll();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace sw
