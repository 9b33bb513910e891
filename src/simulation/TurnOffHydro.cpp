/*
 * ToOff clears the flag only on NullFixed components found when it runs.
 */
#include "simulation/TurnOffHydro.h"

#include "simulation/NullFixed.h"

namespace sw {

void TurnOffHydro::ToOff() {
    for (auto* nf : FindObjectsOfType<NullFixed>()) nf->off = false;
}

}  // namespace sw
