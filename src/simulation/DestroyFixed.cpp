#include "simulation/DestroyFixed.h"

#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "stage/BridgeSetup.h"

namespace sw {

void DestroyFixed::Start() {
    if (!Setup) Setup = FindObjectOfType<BridgeSetup>();
}

bool DestroyFixed::Building() const { return !Setup || !Setup->OnOff2; }

void DestroyFixed::Update() { Aso = HingeDstry && HingeDstry->ActiveInHierarchy(); }

void DestroyFixed::OnTriggerEnter(Collider* other) {
    if (other && other->gameObject->CompareTag("Point") && Building()) inTrigger += 1;
}

void DestroyFixed::OnTriggerExit(Collider* other) {
    if (other && other->gameObject->CompareTag("Point") && Building()) inTrigger -= 1;
}

void DestroyFixed::DeleteConnect() {
    if (auto* weld = GetComponent<FixedJoint>()) weld->SetConnectedBody(nullptr);
}

}  // namespace sw
