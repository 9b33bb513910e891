#include "simulation/cekspring.h"

#include "engine/physics/SpringJoint.h"
#include "engine/physics/Rigidbody.h"

namespace sw {

void cekspring::Update() {
    // The joint may be replaced after a break, so look again whenever it is gone.
    if (!Spring) Spring = GetComponent<SpringJoint>();
    if (Spring) SpringForce = Spring->CurrentForce().Magnitude();
}

}  // namespace sw
