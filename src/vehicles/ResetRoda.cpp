/*
 * Polls the start control each frame to free or hold the body. While the control is off, or was
 * not found, Update keeps writing back the pose from Awake and leaves the body kinematic.
 */
#include "vehicles/ResetRoda.h"

#include "engine/physics/Rigidbody.h"
#include "shell/SingleBar.h"

namespace sw {

void ResetRoda::Awake() {
    originalPosition = transform->Position();
    originalRotation = transform->Rotation();
}

void ResetRoda::Start() {
    StartButton = GameObject::Find("SC_StartChild");
    StartScript = StartButton ? StartButton->GetComponent<SingleBar>() : nullptr;
    rb = GetComponent<Rigidbody>();
    if (rb) rb->SetMass(Mass);
}

void ResetRoda::Update() {
    if (StartScript && StartScript->Active) {
        stop = false;
        if (rb) rb->SetKinematic(false);
        return;
    }
    transform->SetPositionAndRotation(originalPosition, originalRotation);
    stop = true;
    if (rb) rb->SetKinematic(true);
}

}  // namespace sw
