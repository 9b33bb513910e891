#pragma once
// The load on a beam end: the size of the current force of the hinge joint on that end, 0 when
// the end has no hinge (a joint that broke is gone).

#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint.h"

namespace sw {

inline float HingeForce(GameObject* end) {
    auto* hinge = ComponentOf<HingeJoint>(end);
    return hinge ? hinge->CurrentForce().Magnitude() : 0;
}

// The largest load on that hinge over the sub-steps of the last step (what its break rule saw).
inline float HingePeakForce(GameObject* end) {
    auto* hinge = ComponentOf<HingeJoint>(end);
    return hinge ? hinge->PeakForce() : 0;
}

}  // namespace sw
