/*
 * Turns its object with a target, adding offset to each Euler angle.
 */
#include "camera/FollowRotation2.h"

namespace sw {

void FollowRotation2::Update() {
    if (!target) return;
    transform->SetLocalEulerAngles(target->transform.LocalEulerAngles() + offset);
}

}  // namespace sw
