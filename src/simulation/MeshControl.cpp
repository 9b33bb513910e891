#include "simulation/MeshControl.h"

#include "stage/SnapControl.h"

namespace sw {

namespace {

void Show(GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

}  // namespace

void MeshControl::OnEnable() {
    Show(HalfKanan, false);
    Show(HalfKiri, false);
    Show(Full3D, false);
}

void MeshControl::OnDisable() {
    // A node still free is left out of the run and comes back to building as it went: no model.
    if (gameObject->CompareTag("NonSnap")) {
        OnEnable();
        return;
    }
    if (!Half) {
        Show(HalfKanan, false);
        Show(HalfKiri, false);
        Show(Full3D, true);
        return;
    }
    auto* node = GetComponent<SnapControl>();
    Show(HalfKanan, node && node->JumlahKananConnect > 0);
    Show(HalfKiri, node && node->JumlahKiriConnect > 0);
    Show(Full3D, false);
}

}  // namespace sw
