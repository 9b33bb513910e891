/*
 * Derives wheel mass, spring and damper from the body mass and writes them to the wheel colliders.
 * Start delays this by 0.25 s. The results stay in _MassWhell, _Spring and _Damper, so the two
 * suspension methods can be called again during a run and switch stiffness from the same base
 * values without adding up.
 */
#include "vehicles/Adjust_Vehicle.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicles/CarController.h"

namespace sw {

void Adjust_Vehicle::Start() {
    Read_Brake = _Torque / 10;
    // By then the stage controller has written _Mass.
    Invoke([this] { AdjustVehicle(); }, 0.25f, "AdjustVehicle");
}

void Adjust_Vehicle::AdjustVehicle() {
    if (Adjust) {
        struct Kind {
            bool set;
            float spring, damper;
            bool stiff;
        };
        // With _Mass 1000 a Car gets wheel mass 100, spring 8000 and damper 600. A HeadTruck
        // starts from 8000 and 900, which the stiff setting raises to 20000 and 2250. If several
        // flags are set, the last one in this list wins.
        const Kind kinds[] = {{Car, 80, 6, false}, {Truck, 50, 7.5f, false}, {HeadTruck, 80, 9, true}};
        for (const Kind& k : kinds) {
            if (!k.set) continue;
            if (auto* rb = GetComponent<Rigidbody>()) rb->SetMass(_Mass);
            _MassWhell = _Mass / 10;
            _Spring = k.spring * _MassWhell;
            _Damper = k.damper * _MassWhell;
            if (k.stiff)
                ShortSuspensionRearTruck();
            else
                LongSuspensionTruckRear();
        }
        Read_Brake = _Torque / 10;
        if (_carControll) {
            _carControll->MaxMotorTorque = _Torque;
            _carControll->MaxBrakeTorque = _Torque / 10;
            _carControll->AccelerationTorque = _Torque / 10;
            _carControll->AccelerationBrakeTorque = _Torque / 100;
        }
    }
    READ_TotalMass = _Mass + 4 * _MassWhell;
}

void Adjust_Vehicle::ApplySuspension(float factor) {
    for (auto* wheel : GetComponentsInChildren<WheelCollider>(true)) {
        wheel->mass = _MassWhell;
        // The spring's target position stays as the template set it.
        wheel->suspensionSpring.spring = _Spring * factor;
        wheel->suspensionSpring.damper = _Damper * factor;
    }
}

void Adjust_Vehicle::LongSuspensionTruckRear() { ApplySuspension(1); }
void Adjust_Vehicle::ShortSuspensionRearTruck() { ApplySuspension(2.5f); }

}  // namespace sw
