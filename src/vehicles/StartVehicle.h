#pragma once
// Shows a vehicle object only during the test phase.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;

class StartVehicle : public Component {
public:
    Ref<GameObject> Vehicle;
    Ref<BridgeSetup> Setup;

    void Start() override;
    void Update() override;
};

}  // namespace sw
