#pragma once
// Small run-time recorders a stage may carry. Nothing in the game reads what they record; they
// are kept so stage scenes that place them load as they were made.

#include "engine/core/Engine.h"

namespace sw {

class BridgeBeam;

// Records that a collider tagged "Fall" entered it.
class Fall : public Component {
public:
    bool FallEntered = false;
    void OnTriggerEnter(Collider* other) override;
};

// Records while a collider tagged "Anchor1" stays inside it.
class collideS : public Component {
public:
    bool Collide = false;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};

// Copies the record of the collideS on its object (or below it); cleared while the first beam
// found is broken.
class PointEndTrig : public Component {
public:
    Ref<collideS> Source;
    Ref<BridgeBeam> Beam;
    bool Collide = false;
    void Start() override;
    void Update() override;
};

// Finds "BridgeBeamsContainer" 1 s after creation.
class Control_Detect : public Component {
public:
    Ref<GameObject> Container;
    void Awake() override;
};

class CekTrigger : public Component {};

}  // namespace sw
