/*
 * Passes a joint break on to the objects that depend on it. Start fills only the references still
 * empty, from the objects set beside them or from the scene. Broken stays set here afterwards, and
 * HydraulicComponent reads it on the same object each physics step to stop its ram.
 */
#include "simulation/HingeController.h"

#include "engine/core/Log.h"
#include "presentation/AudioManager.h"
#include "simulation/CheckerPoint.h"
#include "simulation/ExplosionScript.h"
#include "simulation/Force_Monitor.h"
#include "stage/BridgeBeam.h"

namespace sw {

void HingeController::Start() {
    if (!Setup && BeamSetup) Setup = BeamSetup->GetComponent<BridgeBeam>();
    if (!Explode && explodeObj) Explode = explodeObj->GetComponent<ExplosionScript>();
    if (!Audio) Audio = AudioManager::OfScene();
}

void HingeController::OnJointBreak(float breakForce) {
    if (Audio) Audio->Break();
    Broken = true;
    if (Checker2D)
        if (auto* cp = Checker2D->GetComponent<CheckerPoint>()) cp->Broken = true;
    if (Explode) Explode->Explode();
    Log::Write("Joint Hancur, force: " + FormatFloat(breakForce));
    if (Pack3D) Pack3D->SetActive(false);
    // The run's record keeps which joint went first, and by how much.
    if (auto* monitor = Force_Monitor::OfScene()) monitor->NoteBreak(gameObject, breakForce);
}

}  // namespace sw
