/*
 * Each frame turns the ram's stroke (Penambahan) into a local y offset, which replaces any earlier
 * local position.
 */
#include "simulation/FollowHydro.h"

#include "simulation/HydraulicComponent.h"

namespace sw {

// A stroke of 2 moves an outer part by 0.5 and an inner one by -0.5, or by 0.285 and -0.285 when
// reversed.
float FollowHydro::Factor(bool inside, bool reversed) {
    float f = reversed ? 0.1425f : 0.25f;
    return inside ? -f : f;
}

void FollowHydro::Start() {
    if (!HydroScript && Hydro) HydroScript = Hydro->GetComponent<HydraulicComponent>();
}

void FollowHydro::Update() {
    if (!HydroScript) return;
    Length = HydroScript->Penambahan * Factor(Inside, Rev);
    transform->SetLocalPosition({0, Length, 0});
}

}  // namespace sw
