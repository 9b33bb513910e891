/*
 * Both controls work on the BridgeSetup found by object name. One switches its delete mode and
 * reports it; the other removes the objects tagged BBeam through their Destroyers and then allows
 * drawing again.
 */
#include "stage/DeleteBeamButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "stage/BridgeSetup.h"
#include "stage/Destroyer.h"

namespace sw {

void DeleteBeamButton::Start() {
    if (!BSetup) BSetup = ComponentOf<BridgeSetup>(GameObject::Find("BridgeSetup"));
}

void DeleteBeamButton::OnDelete() {
    if (BSetup) BSetup->DeleteBeamON();
}

void DeleteBeamButton::OffDelete() {
    if (BSetup) BSetup->DeleteBeamOFF();
}

bool DeleteBeamButton::IsOn() const {
    return BSetup && BSetup->deleteMode;
}

void DestroyBeam::Start() {
    if (!button) button = GetComponent<Button>();
    if (button) button->targetGraphic = GetComponent<Image>();
}

// Counts only beams removed by this call: with five Destroyers found, one of them already marked
// Undo, it returns 4.
int DestroyBeam::ClearAll() {
    int removed = 0;
    for (GameObject* beam : GameObject::FindGameObjectsWithTag("BBeam")) {
        auto* d = beam->GetComponent<Destroyer>();
        if (!d || d->Undo) continue;  // already on its way out
        d->DestroyObject();
        ++removed;
    }
    // Runs even when no beam was removed.
    if (auto* s = ComponentOf<BridgeSetup>(GameObject::Find("BridgeSetup"))) s->AllowDraw();
    return removed;
}

void DestroyBeam::OnDestroy() {
    ClearAll();
    setup = ComponentOf<BridgeSetup>(GameObject::Find("BridgeSetup"));
}

}  // namespace sw
