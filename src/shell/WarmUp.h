#pragma once
// The first launch's warm-up: a progress screen over the menu while a stage loads once in the
// background; six seconds into that stage a cover comes up and the game goes back to the menu,
// or, on a machine with less than 3000 MB of memory, counts down five seconds and quits,
// asking the player to open the game again. It runs once per installation ("WarmUp"), and
// remote configuration can hide its screen.

#include <string>

#include "engine/core/Engine.h"

namespace sw {

class Image;
class Slider;
class Text;

class WarmUp_Controll : public Component {
  public:
    std::string MapLoad;  // the warm-up stage, later "Menu"
    Ref<GameObject> Parent;
    Ref<Image> TargetTexture;
    Ref<Image> BackgroundTexture;
    Ref<GameObject> _audio;
    Ref<Slider> _slider;
    float lerpingValue = 0, A = 0, B = 1, time = 0, duration = 6;
    bool isLerping = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void DoWarmUp();
    void BackToMenu();
    void MyLerp(float a, float b, float seconds);
    // The one of the session, or null.
    static WarmUp_Controll* Current();

  private:
    Routine Load(std::string scene);
};

class WarmUp_InStage : public Component {
  public:
    Ref<WarmUp_Controll> warm_script;
    Ref<GameObject> UIBlocking;
    Ref<Image> blockingImage;
    Ref<GameObject> _obj1, _obj2, _obj3txt, _obj4txt, _obj5;
    bool LowSpec_Device = false;
    // Below this much memory the warm-up ends by quitting (the low-memory rating).
    static constexpr long long kLowMemoryMegabytes = 3000;

    void Start() override;
    void StartWarming();

  private:
    Routine Warming();
};

// Shows or hides the warm-up screen by the remote switch "WarmUp".
class WarmUp_Remote : public Component {
  public:
    Ref<GameObject> CanvasWarmUp;
    bool Warming = false;

    void Awake() override;
};

// Sets the simulation's time scale back to 1 when its scene starts.
class Start1 : public Component {
  public:
    void Start() override;
};

}  // namespace sw
