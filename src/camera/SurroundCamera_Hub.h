#pragma once
// Offers the swing slider during a run, once the flight to the test view has landed, and takes
// it away outside a run. The slider's own press and release hold the pan camera still while it
// is dragged (Disable_PersPanCamera / Enable_PersPanCamera).

#include "engine/core/Engine.h"

namespace sw {

class BridgeSetup;
class CameraMovement;
class Lerper2;
class PerspectivePan;
class Slider;

class SurroundCamera_Hub : public Component {
  public:
    Ref<GameObject> _mainCamera;  // child 0 of "CameraManager"
    Ref<BridgeSetup> _BSetup;
    Ref<Lerper2> _lerperScript;
    Ref<PerspectivePan> _PersScript;
    bool onPlay = false;
    bool Allow_MoveCamera = false;
    bool once_update = false;
    Ref<GameObject> Canvas_Camera;  // the slider's canvas
    Ref<CameraMovement> _cameraMove_script;

    void Disable_PersPanCamera();
    void Enable_PersPanCamera();

    void Start() override;
    void Update() override;
};

}  // namespace sw
