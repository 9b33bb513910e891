#pragma once
// On a node's left body (Kiri): counts the beam ends lying on it while building and mirrors
// whether HingeDstry is shown; DeleteConnect lets go of its fixed joint's partner.

#include "engine/core/Engine.h"
#include "stage/TriggerOccupants.h"

namespace sw {

class BridgeSetup;

class DestroyFixed : public Component {
public:
    Ref<GameObject> HingeDstry;
    bool Aso = false;
    int inTrigger = 0;  // beam ends lying on the body
    Ref<BridgeSetup> Setup;

    void DeleteConnect();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    bool Building() const;

    TriggerOccupants<Collider> ends_;
};

}  // namespace sw
