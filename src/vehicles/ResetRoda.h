#pragma once
// A free body of a stage (a loose wheel, a crate) that takes part in the run: it is free while
// the start control is on and held at the pose it was created in otherwise.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class SingleBar;
class Rigidbody;

class ResetRoda : public Component {
public:
    Ref<GameObject> target;
    Vec3 originalPosition;
    Quat originalRotation;
    Ref<BridgeSetup> Setup;
    Ref<SingleBar> StartScript;
    Ref<GameObject> StartButton;  // "SC_StartChild"
    bool stop = false;            // held at the recorded pose
    Ref<Rigidbody> rb;
    bool IsTruck = false;
    float Mass = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace sw
