#include "simulation/HydroStart.h"

#include "stage/BridgeSetup.h"

namespace sw {

void HydroStart::Awake() {
    if (!Setup) Setup = GetComponent<BridgeSetup>();
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>(true);
    if (Setup) HydraulicMap = Setup->HydraulicMap;
}

void HydroStart::FixedUpdate() {
    // In a hydraulic stage the first stroke begins in the first step of the run.
    if (Setup && Setup->OnOff2 && HydraulicMap && !UpdateCheck) StartHydro = true;
    UpdateCheck = false;
}

}  // namespace sw
