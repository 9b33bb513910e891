#pragma once
// A vehicle's set-up: body mass, wheel mass, suspension spring and damper, and the torque
// limits handed to its wheel driver. The stage controller writes _Mass when the stage starts;
// the set-up is applied a moment later.

#include "engine/core/Engine.h"

namespace sw {

class CarController;

class Adjust_Vehicle : public Component {
public:
    float _Mass = 0;
    float _Torque = 0;
    Ref<CarController> _carControll;
    float Read_Brake = 0;      // _Torque / 10, for display
    float READ_TotalMass = 0;  // body and four wheels, for display
    float _MassWhell = 0;
    float _Spring = 0;
    float _Damper = 0;
    bool Car = false;
    bool Truck = false;
    bool HeadTruck = false;  // tractor unit pulling a trailer
    bool Adjust = false;     // derive mass, suspension and torque limits from _Mass and _Torque

    void AdjustVehicle();
    // The normal suspension on every wheel below the vehicle (a hung trailer's included).
    void LongSuspensionTruckRear();
    // The stiff one: spring and damper 2.5 times.
    void ShortSuspensionRearTruck();

    void Start() override;

private:
    void ApplySuspension(float factor);
};

}  // namespace sw
