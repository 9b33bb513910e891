#pragma once
// A vehicle's drive on its own (no physics): set-up, wheel driver, drive controller and run
// supervisor on one object with two wheels, so the control law and the power programme can be
// stepped frame by frame and read directly.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"
#include "vehicles/Adjust_Vehicle.h"
#include "vehicles/CarControl_Connect.h"
#include "vehicles/CarController.h"
#include "vehicles/NewPower.h"

namespace sw::test {

struct Drive {
    Engine engine;
    GameObject* go = nullptr;
    Adjust_Vehicle* adjust = nullptr;
    CarController* driver = nullptr;
    CarControl_Connect* drive = nullptr;
    NewPower* power = nullptr;
    WheelCollider* wheel = nullptr;
    GameObject* com = nullptr;

    explicit Drive(float mass = 1000) {
        Log::Clear();
        {
            ConstructionScope scope;
            go = GameObject::Create("Car");
            com = GameObject::Create("COM", &go->transform);
            com->transform.SetLocalPosition({0.1f, -0.2f, 0.9f});
            adjust = go->AddComponent<Adjust_Vehicle>();
            adjust->_Mass = mass;
            adjust->_Torque = 1000;
            adjust->Car = true;
            adjust->Adjust = true;
            driver = go->AddComponent<CarController>();
            driver->COM = com;
            adjust->_carControll = driver;
            GameObject* w = GameObject::Create("Wheel", &go->transform);
            wheel = w->AddComponent<WheelCollider>();
            driver->MotorWheels.push_back({wheel});
            driver->BrakeWheels.push_back({wheel});
            drive = go->AddComponent<CarControl_Connect>();
            drive->_adjustVehicleScript = adjust;
            drive->InputPWR_PL1 = 10;
            drive->InputPWR_PL2 = 20;
            drive->Tempo_PWR = 10;
            drive->Tempo_Brake = 50;
            power = go->AddComponent<NewPower>();
            power->Distance = 100;
        }
        // Past the mass adaptation (0.2 s) and the set-up (0.25 s).
        Frames(20);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
    std::vector<float> LoggedPowers() const {
        std::vector<float> out;
        for (const std::string& line : Log::Lines())
            if (line.rfind("Speed :", 0) == 0) out.push_back(std::stof(line.substr(7)));
        return out;
    }
};

}  // namespace sw::test
