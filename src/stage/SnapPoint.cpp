#include "stage/SnapPoint.h"

#include "engine/render/Renderer.h"
#include "stage/BridgeBeam.h"
#include "stage/BridgeSetup.h"

namespace sw {

void SnapPoint::Start() {
    originalScale = transform->LocalScale();
    // Written as the editor wrote it: a byte-style white, far brighter than any lit colour.
    highlightColor = sw::Color(255, 255, 255, 255);
    if (auto* r = GetComponent<Renderer>()) originalColor = r->InstanceMaterial()->color;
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
    if (!isBase) return;
    transform->SetLocalScale(originalScale);
    if (auto* r = GetComponent<Renderer>()) r->InstanceMaterial()->color = originalColor;
}

void SnapPoint::OnJointBreak(float) {
    if (bridgeBeamParent) bridgeBeamParent->Break();
}

}  // namespace sw
