/*
 * Keeps Check and Obj1's visibility in step with contact against "DetectPoint" colliders. Both
 * handlers return early while the controller's OnOff2 is set, so the state from building is held
 * through a run.
 */
#include "stage/PointDetect.h"

#include "engine/physics/Collider2D.h"
#include "stage/BridgeSetup.h"

namespace sw {

void PointDetect::Start() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
}

void PointDetect::OnTriggerStay2D(Collider2D* other) {
    if (!other || !other->gameObject->CompareTag("DetectPoint")) return;
    if (Setup && Setup->OnOff2) return;
    Check = true;
    if (Obj1) Obj1->SetActive(true);
}

void PointDetect::OnTriggerExit2D(Collider2D* other) {
    if (!other || !other->gameObject->CompareTag("DetectPoint")) return;
    if (Setup && Setup->OnOff2) return;
    Check = false;
    if (Obj1) Obj1->SetActive(false);
}

}  // namespace sw
