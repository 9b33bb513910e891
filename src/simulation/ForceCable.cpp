/*
 * Samples both end hinges each frame of a run and publishes the scaled forces for other components
 * to read.
 */
#include "simulation/ForceCable.h"

#include "simulation/HingeController.h"
#include "simulation/HingeForce.h"
#include "stage/BridgeSetup.h"

namespace sw {

void ForceCable::Awake() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
    if (Setup) ColorMultiplier = Setup->ColorMultiCable;
    if (!Snap3d1 && JointStart) Snap3d1 = JointStart->GetComponent<HingeController>();
    if (!Snap3d2 && JointEnd) Snap3d2 = JointEnd->GetComponent<HingeController>();
}

void ForceCable::Update() {
    if (!Setup || !Setup->OnOff2) return;
    // Returning before the assignments is what freezes the forces: both keep their last values
    // even if just one end broke.
    if ((Snap3d1 && Snap3d1->Broken) || (Snap3d2 && Snap3d2->Broken)) return;
    StartForce = HingeForce(JointStart) * ColorMultiplier;
    EndForce = HingeForce(JointEnd) * ColorMultiplier;
}

}  // namespace sw
