#pragma once
// How often a stage is drawn: the game runs every frame, the screen is redrawn every n-th.
// A driving vehicle is drawn at the full rate, a standing one at half of it; the building
// view at half while it is touched or its tool panel slides, a quarter when left alone.

#include "engine/core/Engine.h"

namespace sw {

class Text;
class Lerper2;
class BridgeSetup;
class FrameRateManager;
class CarControl_Connect;

class FPS_InGame : public Component {
  public:
    Ref<Text> _indicator;  // shows the interval, where the stage has one
    int renderInterval = 4;
    bool OnPlay = false;
    bool _animatedTransisi = false;    // a camera transition runs
    bool _MoveSlowlyTransisi = false;  // the tool panel slides
    Ref<GameObject> _lerperObject;     // "Main Camera"
    Ref<Lerper2> _lerperScript;
    Ref<GameObject> _setupObject;  // "BridgeSetup"
    Ref<BridgeSetup> _setupScript;
    Ref<FrameRateManager> _frameRateManager;  // on "Advanced FPS Counter"
    Ref<GameObject> StartVehicle;             // not read
    float DefaultFrame = 0;                   // not read
    Ref<CarControl_Connect> carControl;       // the stage's first drive controller, if any

    void Start() override;
    void Update() override;

  private:
    static bool ScreenTouched();
    void Show();
};

}  // namespace sw
