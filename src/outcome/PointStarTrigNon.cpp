/*
 * Shows joint2D while the beam's OnOff is false, calling SetActive only on a change.
 */
#include "outcome/PointStarTrigNon.h"

#include "engine/render/MeshRenderer.h"
#include "stage/BridgeBeam.h"

namespace sw {

void PointStarTrigNon::Awake() {
    if (!ToOff) ToOff = GetComponentInParent<BridgeBeam>();
    // Reached only when no beam was found through the parents; with none at all the marker shows.
    if (!ToOff) ToOff = FindObjectOfType<BridgeBeam>();
}

void PointStarTrigNon::Update() {
    if (joint2D) {
        const bool show = !(ToOff && ToOff->OnOff);
        if (joint2D->ActiveSelf() != show) joint2D->SetActive(show);
    }
    if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
}

}  // namespace sw
