/*
 * Adds a fixed joint at OnJoint and keeps its handle so that InSetup can destroy that same joint,
 * which makes a repeated InSetup harmless.
 */
#include "simulation/FixedRoad.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"

namespace sw {

void FixedRoad::OnJoint() {
    joint_ = gameObject->AddComponent<FixedJoint>();
    joint_->SetConnectedBody(TargetJoint ? TargetJoint->GetComponent<Rigidbody>() : nullptr);
}

void FixedRoad::InSetup() {
    if (joint_) Destroy(joint_.get());
    joint_.reset();
}

}  // namespace sw
