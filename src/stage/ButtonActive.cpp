#include "stage/ButtonActive.h"

#include "engine/ui/Button.h"
#include "stage/BridgeSetup.h"

namespace sw {

void ButtonActive::Start() {
    if (!change) change = FindObjectOfType<BridgeSetup>();
    if (!This) This = GetComponent<Button>();
}

void ButtonActive::Update() {
    if (!change || !change->OnOff2) return;
    // A wait still pending when the run has ended leaves the button as the return made it.
    Invoke(
        [this] {
            if (This && change && change->OnOff2) This->interactable = true;
        },
        1.0f);
}

void ButtonInactive::Start() {
    if (!change) change = FindObjectOfType<BridgeSetup>();
    if (!This) This = GetComponent<Button>();
}

void ButtonInactive::Update() {
    if (change && !change->OnOff2 && This) This->interactable = false;
}

}  // namespace sw
