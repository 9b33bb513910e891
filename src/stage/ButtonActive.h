#pragma once
// Buttons that belong to the test run: ButtonActive makes its button usable a second after the
// run starts (each frame of the run begins one more such wait; one that ends after the run does
// nothing), ButtonInactive makes it unusable at once whenever no run is going on.

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class Button;

class ButtonActive : public Component {
  public:
    Ref<BridgeSetup> change;
    Ref<Button> This;

    void Start() override;
    void Update() override;
};

class ButtonInactive : public Component {
  public:
    Ref<BridgeSetup> change;
    Ref<Button> This;

    void Start() override;
    void Update() override;
};

}  // namespace sw
