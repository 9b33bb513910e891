#pragma once
// The vehicle test bench: keys switch between its cars, work its stand, show its help and step
// the time scale for slow motion. The physics step keeps its length in slow motion (the time
// scale belongs to SlowMotion), so what the bench shows slowed down is what happens at speed.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace sw {

class CarController;
class InteractionStand;
class Text;

class GameController : public Component {
  public:
    std::vector<Ref<CarController>> Cars;
    Ref<InteractionStand> Stand;  // the bench's animated stand
    float MaxTimeScale = 2;
    float MinTimeScale = 0;
    float TimeStepScale = 0.2f;
    Ref<Text> TimeScaleText;
    Ref<GameObject> HelpText;
    int CurrentCarIndex = 0;
    Ref<CarController> CurrentCar;
    float FixedDeltaTimeStart = 0;  // the physics step when the bench started
    KeyCode ShowHideHelp = KeyCode::F1;
    KeyCode SetNextCar = KeyCode::C;
    KeyCode InteractionKey = KeyCode::E;
    KeyCode PlusTimeScale = KeyCode::KeypadPlus;
    KeyCode MinusTimeScale = KeyCode::KeypadMinus;
    static inline GameController* Instance = nullptr;

    void SelectCar(int index);
    void SetTimeScale(float newScale);
    // The label for a time scale: "Time scale: " and at most one decimal.
    static std::string TimeScaleLabel(float scale);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace sw
