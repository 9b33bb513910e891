#include "stage/FixedController.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"

namespace sw {

void FixedController::OnJoint() {
    Rigidbody* target = TargetJoint ? TargetJoint->GetComponent<Rigidbody>() : nullptr;
    // Without a body to hold on to, a weld would pin the end to the world; and an end that
    // already rides on that body needs no weld.
    if (!target || gameObject->GetComponentInParent<Rigidbody>() == target) return;
    if (joint_) return;
    auto* j = gameObject->AddComponent<FixedJoint>();
    j->SetConnectedBody(target);
    joint_ = j;
}

void FixedController::InSetup() {
    if (joint_) Destroy(joint_.get());
    joint_.reset();
    StartCoroutine(WaitForIt2(0.1f), "WaitForIt2");
}

Routine FixedController::WaitForIt2(float seconds) {
    co_await WaitForSeconds{seconds};
    OnJoint();
}

}  // namespace sw
