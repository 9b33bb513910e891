/*
 * Attachments change Count and Active during building, and OnPlay reads Active to decide whether
 * Snap3D appears. OnSetup swaps back to the flat marker without touching either value.
 */
#include "stage/AnchorControl.h"

#include "engine/physics/SphereCollider.h"

namespace sw {

namespace {

void Show(GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

void SetSnapCollider(GameObject* go, bool value) {
    if (!go) return;
    if (auto* s = go->GetComponent<SphereCollider>()) s->SetEnabled(value);
}

}  // namespace

void AnchorControl::OnCountPlus() {
    Count += 1;
    if (Count > 0) Active = true;
}

void AnchorControl::OnCountMin() {
    Count -= 1;
    if (Count <= 0) Active = false;
}

// TriggerOn can only raise Active and TriggerOff can only lower it; both re-check Count without
// changing it.
void AnchorControl::TriggerOn() {
    if (Count > 0) Active = true;
}

void AnchorControl::TriggerOff() {
    if (Count <= 0) Active = false;
}

void AnchorControl::OnSetup() {
    Show(Snap3D, false);
    Show(Snap2D, true);
}

void AnchorControl::OnPlay() {
    Show(Snap2D, false);
    Show(Snap3D, Active);
}

void AnchorControl::AllowSnap() { SetSnapCollider(SnapOnOff, true); }
void AnchorControl::NotAllowSnap() { SetSnapCollider(SnapOnOff, false); }

}  // namespace sw
