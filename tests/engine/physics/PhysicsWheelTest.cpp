// Wheel colliders: a vehicle drives toward its +x on its own wheels, loads a plank it crosses,
// and brakes to rest.

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/WheelCollider.h"

namespace sw::test {
namespace {

class PhysicsWheel : public PhysicsFixture {
  protected:
    // A 600 kg car 2.4 long; wheels in pairs (near and far side) front and rear.
    GameObject* Car(Vec3 at, Quat rotation = Quat::Identity()) {
        GameObject* car = Box("car", at, {2.4f, 0.5f, 1.6f}, 600);
        car->transform.SetRotation(rotation);
        for (float x : {-0.8f, 0.8f})
            for (float z : {-0.7f, 0.7f}) {
                GameObject* w = GameObject::Create("wheel", &car->transform);
                w->transform.SetLocalPosition({x, -0.25f, z});
                auto* wheel = w->AddComponent<WheelCollider>();
                wheel->radius = 0.3f;
                wheels.push_back(wheel);
            }
        return car;
    }
    void Drive(float torque, float brake) {
        for (WheelCollider* w : wheels) {
            w->motorTorque = torque;
            w->brakeTorque = brake;
        }
    }
    std::vector<WheelCollider*> wheels;
};

TEST_F(PhysicsWheel, DrivesAcrossAPlankLoadingItAndBrakesToRest) {
    // Ground, a 2-unit gap bridged by a plank pinned at both ends, more ground.
    Box("ground A", {-3, -0.5f, 0}, {16, 1, 4});
    Box("ground B", {13, -0.5f, 0}, {12, 1, 4});
    GameObject* plank = Box("plank", {6, -0.1f, 0}, {2, 0.2f, 3}, 40);
    auto* pinA = plank->AddComponent<HingeJoint>();
    pinA->anchor = {-1, 0, 0};
    auto* pinB = plank->AddComponent<HingeJoint>();
    pinB->anchor = {1, 0, 0};
    GameObject* car = Car({0, 0.75f, 0});
    auto* rb = car->GetComponent<Rigidbody>();

    Seconds(1);  // settle on the suspension
    for (WheelCollider* w : wheels) EXPECT_TRUE(w->IsGrounded());
    float idle = pinA->CurrentForce().Magnitude() + pinB->CurrentForce().Magnitude();
    EXPECT_NEAR(idle, 40 * 9.81f, 0.1f * 40 * 9.81f) << "the plank alone";

    Drive(250, 0);
    float loaded = 0, fastest = 0, rpm = 0;
    while (car->transform.Position().x < 11 && Time::fixedTime < 20) {
        Step();
        loaded = std::max(loaded, pinA->CurrentForce().Magnitude() + pinB->CurrentForce().Magnitude());
        fastest = std::max(fastest, rb->Velocity().x);
        rpm = wheels[0]->Rpm();
    }
    ASSERT_GE(car->transform.Position().x, 11) << "it drove toward +x";
    EXPECT_GT(fastest, 1);
    EXPECT_GT(rpm, 0) << "rolling forward reads as positive rpm";
    EXPECT_GT(loaded, idle + 0.5f * 600 * 9.81f) << "the car's weight went through the plank";

    Drive(0, 3000);
    Seconds(3);
    EXPECT_LT(std::fabs(rb->Velocity().x), 0.01f);
    float stopped = car->transform.Position().x;
    Seconds(1);
    EXPECT_NEAR(car->transform.Position().x, stopped, 0.005f) << "held by the brakes";
    // The wheels never touched their own car: it rides level on them.
    EXPECT_NEAR(car->transform.Rotation().ZRadians(), 0, 0.02f);
}

TEST_F(PhysicsWheel, ForwardIsTheVehiclesOwnPlusX) {
    // Turned about y, the car faces world -x: a positive torque drives it that way.
    Box("ground", {0, -0.5f, 0}, {40, 1, 4});
    GameObject* car = Car({0, 0.75f, 0}, Quat::Euler(0, 180, 0));
    Seconds(1);
    Drive(250, 0);
    Seconds(2);
    EXPECT_LT(car->transform.Position().x, -1);
    EXPECT_GT(wheels[0]->Rpm(), 0);
    Vec3 pose;
    Quat spin;
    wheels[0]->GetWorldPose(pose, spin);
    EXPECT_NEAR(pose.y, 0.3f, 0.02f) << "the wheel's centre rides one radius above the ground";
}

}  // namespace
}  // namespace sw::test
