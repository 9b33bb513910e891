/*
 * Toggles two sets of lines against each other: InlineOn shows LineObj1 and LineObj2 and stops
 * LineBase, and InlineOff does the reverse. InlineOn also rereads the beam's length and sizes
 * line1 from it.
 */
#include "stage/OnLineDisabled.h"

#include "engine/render/LineRenderer.h"
#include "simulation/CabelComponentChild.h"
#include "simulation/CableComponent.h"
#include "stage/BridgeBeam.h"

namespace sw {

// Each upper bound is inclusive: 2 gives 8 segments, 2.1 gives 15, and lengths above 7 give 50.
int OnLineDisabled::SegmentsFor(float l) {
    if (l <= 0.5f) return 0;
    if (l <= 2) return 8;
    if (l <= 3) return 15;
    if (l <= 4) return 23;
    if (l <= 5) return 29;
    if (l <= 6) return 36;
    if (l <= 7) return 42;
    return 50;
}

void OnLineDisabled::Start() {
    if (Bridge) change = Bridge->GetComponent<BridgeBeam>();
}

static void EnableLine(GameObject* go, bool on) {
    if (!go) return;
    if (auto* lr = go->GetComponent<LineRenderer>()) lr->SetEnabled(on);
}

void OnLineDisabled::InlineOn() {
    if (change) Panjang = change->Length;
    // A rope that vanished with a break in the last run is whole again.
    for (GameObject* go : {LineObj1.get(), LineObj2.get()})
        if (go) {
            // The parent is switched on too, unless it is Bridge itself, whose active state is
            // left alone.
            if (Transform* parent = go->transform.Parent(); parent && parent->gameObject != Bridge.get())
                parent->gameObject->SetActive(true);
            go->SetActive(true);
        }
    EnableLine(LineObj1, true);
    EnableLine(LineObj2, true);
    if (LineObj1)
        if (auto* c = LineObj1->GetComponent<CabelComponentChild>()) c->SetEnabled(true);
    if (LineBase) {
        if (auto* c = LineBase->GetComponent<CableComponent>()) c->SetEnabled(false);
        EnableLine(LineBase, false);
    }
    // Panjang was refreshed above, so a beam now 3.5 long gets 23 segments.
    if (int n = SegmentsFor(Panjang); n > 0 && line1) line1->totalSegments = n;
}

// Only the renderers of LineObj1 and LineObj2 go off; their objects stay active.
void OnLineDisabled::InlineOff() {
    EnableLine(LineObj1, false);
    EnableLine(LineObj2, false);
    if (LineBase) {
        if (auto* c = LineBase->GetComponent<CableComponent>()) c->SetEnabled(true);
        EnableLine(LineBase, true);
    }
}

}  // namespace sw
