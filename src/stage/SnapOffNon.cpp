/*
 * Counts "SnapOn" triggers in a bare number, one up on enter and one down on exit, and lets
 * Trigger bring the objects and tags into line after each change. Nothing is counted without a
 * Setup or while OnOff2 is set.
 */
#include "stage/SnapOffNon.h"

#include "engine/physics/Collider2D.h"
#include "stage/BridgeSetup.h"

namespace sw {

void SnapOffNon::Start() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
}

void SnapOffNon::Trigger() {
    bool occupied = inTrigger > 0;
    for (GameObject* go : {Snap1.get(), Obj3D.get(), Delete.get()})
        if (go) go->SetActive(occupied);
    if (occupied) {
        gameObject->tag = "Untagged";
        return;
    }
    gameObject->tag = "NonSnap";
    if (Snap1) Snap1->tag = "DetectPoint";
}

void SnapOffNon::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* go = other->gameObject;
    if (go->CompareTag("Anchor")) {
        Destroy(gameObject);
        // Leaves at once, so an anchor never reaches the count.
        return;
    }
    if (go->CompareTag("SnapOn") && Setup && !Setup->OnOff2) {
        inTrigger += 1;
        Trigger();
    }
}

void SnapOffNon::OnTriggerExit2D(Collider2D* other) {
    if (!other || !other->gameObject->CompareTag("SnapOn")) return;
    if (!Setup || Setup->OnOff2) return;
    inTrigger -= 1;
    Trigger();
}

}  // namespace sw
