/*
 * Swaps a beam's collider between building and running. InPlay removes the 2D box and, on a
 * hydraulic stage, arms the Collider3D object; InSetup disarms it and gives the box back. The two
 * are meant to alternate, since each InSetup adds a box and each hydraulic InPlay adds a capsule.
 */
#include "outcome/MoveTrigger.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider2D.h"
#include "stage/BridgeSetup.h"
#include "vehicles/TriggerShip.h"

namespace sw {

void MoveTrigger::Awake() {
    if (auto* box = GetComponent<BoxCollider2D>()) {
        SizeX = box->size.x;
        SizeY = box->size.y;
    }
    // InSetup puts this depth back, so it has to be recorded before the first run.
    PosZ = transform->LocalPosition().z;
}

bool MoveTrigger::HydraulicMap() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>(true);
    return Setup && Setup->HydraulicMap;
}

void MoveTrigger::InPlay() {
    IsHydraulic = HydraulicMap();
    if (auto* box = GetComponent<BoxCollider2D>()) Destroy(box);
    if (!Collider3D) return;
    if (IsHydraulic) {
        Collider3D->SetActive(true);
        if (auto* ts = Collider3D->GetComponent<TriggerShip>()) ts->Aktif = true;
        auto* capsule = Collider3D->AddComponent<CapsuleCollider>();
        capsule->height = 10;
        capsule->radius = 0.1f;
        capsule->isTrigger = true;
    } else {
        Collider3D->SetActive(false);
    }
}

void MoveTrigger::InSetup() {
    IsHydraulic = HydraulicMap();
    if (IsHydraulic && Collider3D) {
        if (auto* ts = Collider3D->GetComponent<TriggerShip>()) {
            ts->Aktif = false;
            ts->Destroy1 = false;
            ts->ResetSetup();
        }
        if (auto* capsule = Collider3D->GetComponent<CapsuleCollider>()) Destroy(capsule);
    }
    // A fresh box of the engine's default size: the recorded size is not put back.
    gameObject->AddComponent<BoxCollider2D>();
    // Only z is restored: a beam at (3, 2, 5) with PosZ 0 ends at (3, 2, 0).
    Vec3 p = transform->LocalPosition();
    transform->SetLocalPosition({p.x, p.y, PosZ});
}

}  // namespace sw
