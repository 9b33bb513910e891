/*
 * Switches the wagons between held and free, with trainWorking recording which. Start collects the
 * wagon bodies and holds them, StartTrain lets them go, and ResetTrain restores and holds them
 * again.
 */
#include "vehicles/TrainController.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "simulation/ResetPhysics.h"

namespace sw {

void TrainController::Start() {
    trainWagon.clear();
    for (auto* rp : gameObject->GetComponentsInChildren<ResetPhysics>(true)) trainWagon.emplace_back(rp);
    for (GameObject* go : GameObject::FindGameObjectsWithTag("TrainHead"))
        if (go->transform.IsChildOf(transform)) trainHead = go;
    trainWorking = false;
    HoldWagons(true);
}

void TrainController::HoldWagons(bool hold) {
    for (auto& wagon : trainWagon)
        if (ResetPhysics* rp = wagon)
            if (auto* rb = rp->GetComponent<Rigidbody>()) {
                rb->SetKinematic(hold);
                if (!hold) rb->WakeUp();
            }
}

void TrainController::StartTrain() {
    // NewPower::Depart calls this on each physics step, so only the first call after a reset
    // touches the bodies.
    if (!trainWorking) HoldWagons(false);
    trainWorking = true;
}

void TrainController::ResetTrain() {
    trainWorking = false;
    for (auto& wagon : trainWagon)
        if (ResetPhysics* rp = wagon) rp->Reset();
    // Holding comes after the resets, so the bodies end up kinematic whatever Reset did to them.
    HoldWagons(true);
}

void TrainController::SetVisible(bool visible) {
    for (auto* r : gameObject->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(visible);
}

}  // namespace sw
