/*
 * Clears the guard that NullFixed::FixedUpdate sets after welding and checks before it.
 */
#include "simulation/HydroControl.h"

#include "simulation/NullFixed.h"

namespace sw {

void HydroControl::Disable() {
    if (auto* nf = FindObjectOfType<NullFixed>()) nf->off = false;
}

}  // namespace sw
