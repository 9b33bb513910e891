/*
 * Compares the object's active state with OnOff2 each frame and calls SetActive only when they
 * differ.
 */
#include "vehicles/StartVehicle.h"

#include "stage/BridgeSetup.h"

namespace sw {

void StartVehicle::Start() { Setup = FindObjectOfType<BridgeSetup>(); }

void StartVehicle::Update() {
    if (!Vehicle || !Setup) return;
    if (Vehicle->ActiveSelf() != Setup->OnOff2) Vehicle->SetActive(Setup->OnOff2);
}

}  // namespace sw
