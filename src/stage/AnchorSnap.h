#pragma once
// The anchor's 3D attachment body (tag "AnchorPoint"): knows whether a beam end lies on it and
// shows the solid model only during a run while one does.

#include "engine/core/Engine.h"
#include "stage/TriggerOccupants.h"

namespace sw {

class BridgeSetup;
class Collider;

class AnchorSnap : public Component {
public:
    Ref<GameObject> Obj3D;
    bool IsActive = false;
    Ref<BridgeSetup> setup;
    int inTrigger = 0;  // beam-end colliders lying on the body

    void IsTouch() { IsActive = true; }
    void NonTouch() { IsActive = false; }
    void Trigger() { IsActive = inTrigger > 0; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

  private:
    // The ends inside one by one: a removed collider (an undone beam, the end's building
    // collider taken off for each run) sends no exit, and must not stay counted.
    TriggerOccupants<Collider> ends_;
    void Recount();
};

}  // namespace sw
