#pragma once
// The anchor's 3D attachment body (tag "AnchorPoint"): knows whether a beam end lies on it and
// shows the solid model only during a run while one does.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class AnchorSnap : public Component {
public:
    Ref<GameObject> Obj3D;
    bool IsActive = false;
    Ref<BridgeSetup> setup;
    int inTrigger = 0;

    void IsTouch() { IsActive = true; }
    void NonTouch() { IsActive = false; }
    void Trigger() { IsActive = inTrigger > 0; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};

}  // namespace sw
