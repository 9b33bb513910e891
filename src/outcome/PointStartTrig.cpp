/*
 * Chooses the visible joint markers each frame from OnOff2 and the two snap tags, switching an
 * object only when its state differs.
 */
#include "outcome/PointStartTrig.h"

#include "engine/render/MeshRenderer.h"
#include "stage/BridgeSetup.h"
#include "stage/PointDetectSnap3D.h"

namespace sw {

namespace {

void Show(GameObject* go, bool on) {
    if (go && go->ActiveSelf() != on) go->SetActive(on);
}

}  // namespace

void PointStartTrig::Start() {
    if (!ToOff) ToOff = FindObjectOfType<BridgeSetup>();
    if (!Snap3D) Snap3D = GetComponentInParent<PointDetectSnap3D>();
}

void PointStartTrig::Update() {
    // Without a BridgeSetup the building view applies.
    if (ToOff && ToOff->OnOff2) {
        Show(joint2D, false);
        // Without a Snap3D both 3D markers are hidden in a run.
        Show(joint3DKanan, Snap3D && Snap3D->RedTagKanan);
        Show(joint3DKiri, Snap3D && Snap3D->RedTagKiri);
    } else {
        Show(joint2D, true);
        Show(joint3DKanan, false);
        Show(joint3DKiri, false);
    }
    if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
}

}  // namespace sw
