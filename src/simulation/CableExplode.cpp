/*
 * Switches the rope's object off, whatever the breaking force was.
 */
#include "simulation/CableExplode.h"

namespace sw {

void CableExplode::OnJointBreak(float) {
    if (LineObj) LineObj->SetActive(false);
}

}  // namespace sw
