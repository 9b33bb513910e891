/*
 * Raises BridgeSetup's ButtonHold while button 0 is held on this object and lowers it at the
 * release.
 */
#include "shell/PressShield.h"

#include "engine/ui/PointerEvent.h"
#include "stage/BridgeSetup.h"

namespace sw {

void PressShield::Start() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
}

void PressShield::OnPointerDown(const PointerEvent& e) {
    if (e.button != 0) return;
    pressed = true;
    if (Setup) Setup->ButtonHold = true;
}

void PressShield::OnPointerUp(const PointerEvent& e) {
    // A release without a press of its own must not lower the flag, which other objects share.
    if (e.button != 0 || !pressed) return;
    pressed = false;
    if (Setup) Setup->ButtonHold = false;
}

// An object hidden in mid-press may get no release, which would leave ButtonHold set.
void PressShield::OnDisable() {
    if (!pressed) return;
    pressed = false;
    if (Setup) Setup->ButtonHold = false;
}

}  // namespace sw
