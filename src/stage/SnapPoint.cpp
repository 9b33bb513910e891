#include "stage/SnapPoint.h"

#include "engine/render/Renderer.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"

namespace sw {

void SnapPoint::Start() {
    // The stage's own points answer to the stage's controller unless the scene named another.
    if (isBase && !bridgeSetupParent) bridgeSetupParent = FindObjectOfType<BridgeSetup>();
    originalScale = transform->LocalScale();
    // Written as the editor wrote it: a byte-style white, far brighter than any lit colour.
    highlightColor = sw::Color(255, 255, 255, 255);
    if (auto* r = GetComponent<Renderer>()) originalColor = r->InstanceMaterial()->color;
    started_ = true;
}

void SnapPoint::Kill() { Destroy(gameObject); }

void SnapPoint::OnMouseOver() {
    bool baseInSetup = isBase && bridgeSetupParent && bridgeSetupParent->LevelStage() == eLevelStage::SetupStage;
    bool placedEnd = bridgeBeamParent && bridgeBeamParent->BeamState == 1;
    if (!baseInSetup && !placedEnd) return;
    if (auto* r = GetComponent<Renderer>()) r->InstanceMaterial()->color = highlightColor;
}

void SnapPoint::OnMouseExit() {
    // Beam ends keep their highlight; only base points go back to how they looked.
    if (isBase) Unlight();
}

void SnapPoint::OnDisable() {
    // A point switched off under the pointer (the run takes the grid) hears no exit.
    if (isBase && started_) Unlight();
}

void SnapPoint::Unlight() {
    transform->SetLocalScale(originalScale);
    if (auto* r = GetComponent<Renderer>()) r->InstanceMaterial()->color = originalColor;
}

void SnapPoint::OnJointBreak(float) {
    if (bridgeBeamParent) bridgeBeamParent->Break();
}

}  // namespace sw
