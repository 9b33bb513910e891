/*
 * Moves its object with a target, whose rotation never turns the offset.
 */
#include "camera/FollowCoordinat.h"

namespace sw {

void FollowCoordinat::Update() {
    if (!target) return;
    transform->SetPosition(target->transform.Position() + offset);
}

}  // namespace sw
