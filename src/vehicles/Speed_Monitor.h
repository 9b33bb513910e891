#pragma once
// A read-out of the first vehicle's current, maximum and average speed, for tuning a stage.
// Works only when record_speed is set.

#include <string>

#include "engine/core/Engine.h"

namespace sw {

class CarControl_Connect;
class NewPower;
class Text;

class Speed_Monitor : public Component {
public:
    bool record_speed = false;
    float time = 0;  // seconds of driving
    Ref<CarControl_Connect> EngineScript;
    Ref<NewPower> Engine_X2;
    float Max_Speed = 0;
    float Avg_Speed = 0;
    float Current_Speed = 0;
    Ref<Text> Text_Max_Speed;
    Ref<Text> Text_Avg_Speed;
    Ref<Text> Text_Current_Speed;
    Vec3 originalPos;
    Vec3 latestPos;
    float totaldistance = 0;

    void Start() override;
    void Update() override;

    // "12.3": one decimal, as the labels show it.
    static std::string OneDecimal(float v);

private:
    void RefreshLabels();
    Routine RefreshEvery(float seconds);
};

}  // namespace sw
