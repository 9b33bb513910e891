/*
 * Checks how Adjust_Vehicle turns the stage's vehicle mass into body mass, wheel mass, suspension
 * and the driver's torque limits. Vehicle builds the scene and runs one frame, in which the stage
 * mass arrives; the tests then let 0.3 s pass, because the values reach the wheels after a delay
 * of 0.25 s. The same scene with `Adjust` off shows which values must stay as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "stage/BridgeSetup.h"
#include "vehicles/Adjust_Vehicle.h"
#include "vehicles/CarController.h"

namespace sw {
namespace {

enum class Kind { Car, Truck, HeadTruck };

// A vehicle resting on its kinematic body with four wheels, one of them on a hung trailer,
// and a stage controller whose vehicle mass is written into it at start.
struct Vehicle {
    test::Harness h;
    Adjust_Vehicle* adjust = nullptr;
    Rigidbody* body = nullptr;
    CarController* driver = nullptr;
    std::vector<WheelCollider*> wheels;

    Vehicle(Kind kind, bool derive) {
        {
            // The scope closes before the first frame, so the flags, ratings and wheels are in
            // place by the time the vehicle is first stepped.
            ConstructionScope scope;
            auto* setup = GameObject::Create("BridgeSetup")->AddComponent<BridgeSetup>();
            setup->MassVehicle = 1200;
            GameObject* car = GameObject::Create("Vehicle");
            car->transform.SetPosition({0, 5, 0});
            body = car->AddComponent<Rigidbody>();
            // A kinematic body is not moved by gravity, so the vehicle stays at its height without
            // any ground.
            body->SetKinematic(true);
            car->AddComponent<BoxCollider>()->size = {3, 1, 1};
            driver = car->AddComponent<CarController>();
            adjust = car->AddComponent<Adjust_Vehicle>();
            adjust->_carControll = driver;
            adjust->Car = kind == Kind::Car;
            adjust->Truck = kind == Kind::Truck;
            adjust->HeadTruck = kind == Kind::HeadTruck;
            adjust->Adjust = derive;
            adjust->_Torque = 2000;
            // These three starting values differ from the derived ones, so a test can tell whether
            // they were replaced or kept.
            adjust->_MassWhell = 7;
            adjust->_Spring = 111;
            adjust->_Damper = 22;
            GameObject* trailer = GameObject::Create("Trailer", &car->transform);
            for (float x : {-1.0f, 0.0f, 1.0f}) {
                GameObject* w = GameObject::Create("Wheel", &car->transform);
                w->transform.SetLocalPosition({x, -0.5f, 0});
                wheels.push_back(w->AddComponent<WheelCollider>());
            }
            GameObject* tw = GameObject::Create("TrailerWheel", &trailer->transform);
            tw->transform.SetLocalPosition({-1.4f, -0.5f, 0});
            // Index 3 is the trailer's wheel. It hangs one level deeper than the others, so it is
            // reached only if the search for wheels goes past direct children.
            wheels.push_back(tw->AddComponent<WheelCollider>());
        }
        h.Frames(1);
    }
};

// `spring` and `damper` are factors on the wheel mass, and `stiffness` multiplies both once more
// on the wheels. For the tractor, 80 x 120 = 9600 is stored as the spring and 9600 x 2.5 = 24000
// is set on each wheel.
struct KindCase {
    const char* name;
    Kind kind;
    float spring, damper, stiffness;
};

class VehicleSetUp : public ::testing::TestWithParam<KindCase> {};

TEST_P(VehicleSetUp, DerivesMassAndSuspensionFromTheStageMass) {
    const KindCase& c = GetParam();
    Vehicle v(c.kind, true);
    EXPECT_FLOAT_EQ(v.adjust->_Mass, 1200) << "written by the stage controller at start";
    EXPECT_FLOAT_EQ(v.adjust->Read_Brake, 200);
    EXPECT_FLOAT_EQ(v.wheels[0]->suspensionSpring.spring, 35000) << "applied only after 0.25 s";

    // Kept for comparison, since writing a new spring and damper must not disturb the target
    // position stored beside them.
    const float targetBefore = v.wheels[0]->suspensionSpring.targetPosition;
    v.h.Seconds(0.3f);
    EXPECT_FLOAT_EQ(v.body->Mass(), 1200);
    // A tenth of the vehicle mass: 1200 / 10 = 120 replaces the 7 set before. The total is then
    // 1200 + 4 x 120 = 1680.
    EXPECT_FLOAT_EQ(v.adjust->_MassWhell, 120);
    EXPECT_FLOAT_EQ(v.adjust->_Spring, c.spring * 120);
    EXPECT_FLOAT_EQ(v.adjust->_Damper, c.damper * 120);
    EXPECT_FLOAT_EQ(v.adjust->READ_TotalMass, 1200 + 4 * 120);
    // The wheel driver's limits come from the torque rating.
    EXPECT_FLOAT_EQ(v.driver->MaxMotorTorque, 2000);
    // Each limit is a tenth of the one it follows from: 2000 motor torque gives 200 for braking
    // and for acceleration, and 200 gives 20 for the brake's rate.
    EXPECT_FLOAT_EQ(v.driver->MaxBrakeTorque, 200);
    EXPECT_FLOAT_EQ(v.driver->AccelerationTorque, 200);
    EXPECT_FLOAT_EQ(v.driver->AccelerationBrakeTorque, 20);
    for (WheelCollider* w : v.wheels) {
        EXPECT_FLOAT_EQ(w->mass, 120);
        EXPECT_FLOAT_EQ(w->suspensionSpring.spring, c.spring * 120 * c.stiffness);
        EXPECT_FLOAT_EQ(w->suspensionSpring.damper, c.damper * 120 * c.stiffness);
        EXPECT_FLOAT_EQ(w->suspensionSpring.targetPosition, targetBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, VehicleSetUp,
                         ::testing::Values(KindCase{"Car", Kind::Car, 80, 6, 1},
                                           KindCase{"Truck", Kind::Truck, 50, 7.5f, 1},
                                           KindCase{"Tractor", Kind::HeadTruck, 80, 9, 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Adjust_Vehicle, WithoutAdjustOnlyTheTotalIsWorkedOut) {
    Vehicle v(Kind::Car, false);
    v.h.Seconds(0.3f);
    // The total uses the wheel mass as entered, 1200 + 4 x 7 = 1228, while the wheels, the body
    // and the driver keep their own values.
    EXPECT_FLOAT_EQ(v.adjust->READ_TotalMass, 1200 + 4 * 7);
    EXPECT_FLOAT_EQ(v.adjust->_Spring, 111);
    EXPECT_FLOAT_EQ(v.wheels[0]->suspensionSpring.spring, 35000);
    EXPECT_FLOAT_EQ(v.wheels[0]->mass, 20);
    EXPECT_NE(v.body->Mass(), 1200);
    EXPECT_FLOAT_EQ(v.driver->MaxMotorTorque, 1500);
}

TEST(Adjust_Vehicle, SuspensionOperationsCanBeCalledAnyTime) {
    Vehicle v(Kind::Car, true);
    v.h.Seconds(0.3f);
    // Stiffens the trailer wheel to 2.5 x 9600 = 24000. The opposite call returns it to 9600, so
    // the factor must not build up over repeated calls.
    v.adjust->ShortSuspensionRearTruck();
    EXPECT_FLOAT_EQ(v.wheels[3]->suspensionSpring.spring, 2.5f * 80 * 120);
    v.adjust->LongSuspensionTruckRear();
    EXPECT_FLOAT_EQ(v.wheels[3]->suspensionSpring.spring, 80 * 120);
}

}  // namespace
}  // namespace sw
